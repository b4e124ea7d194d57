# Reads back, from a configured build, the settings that keep its objects sound and its test
# build clean, and fails naming the one that is off:
#   cmake -DLAUNCHER=<compiler launcher or empty> -DCOMPILE_COMMANDS=<compile_commands.json>
#         -P PlexaCheckBuildSettings.cmake
# The compiler cache, as the launcher sets it up: the compiler must compile the preprocessed text
# that was hashed, and no sloppiness beyond what precompiled headers need may be on (the
# include-file time checks above all). Every compilation of the test build must turn warnings
# into errors.
set(failures "")

if(LAUNCHER STREQUAL "")
  message(STATUS "No compiler cache in this build: its settings are not checked")
else()
  execute_process(COMMAND ${LAUNCHER} --show-config
    OUTPUT_VARIABLE config RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${LAUNCHER} --show-config failed (${status}): ${error}")
  endif()
  if(NOT config MATCHES "\\) run_second_cpp = false\n")
    string(APPEND failures "\n  ccache compiles the original source again after hashing the "
      "preprocessed one (run_second_cpp is not false): a header changed in between files an "
      "object under another text's key")
  endif()
  if(NOT config MATCHES "\\) sloppiness = ([^\n]*)\n")
    message(FATAL_ERROR "${LAUNCHER} --show-config shows no sloppiness:\n${config}")
  endif()
  string(REPLACE ", " ";" sloppiness "${CMAKE_MATCH_1}")
  list(REMOVE_ITEM sloppiness pch_defines time_macros "")
  if(sloppiness)
    string(APPEND failures "\n  ccache's sloppiness has ${sloppiness} beyond pch_defines and "
      "time_macros (include_file_mtime and include_file_ctime turn off its check for a header "
      "changed during the compilation)")
  endif()
endif()

file(READ ${COMPILE_COMMANDS} commands)
string(JSON count LENGTH "${commands}")
if(count EQUAL 0)
  message(FATAL_ERROR "${COMPILE_COMMANDS} lists no compilation")
endif()
set(lenient 0)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON command GET "${commands}" ${index} command)
  if(NOT command MATCHES " -Werror( |$)")
    math(EXPR lenient "${lenient} + 1")
    if(lenient EQUAL 1)
      string(JSON file GET "${commands}" ${index} file)
      set(first_lenient ${file})
    endif()
  endif()
endforeach()
if(lenient GREATER 0)
  string(APPEND failures "\n  ${lenient} of ${count} compilations let warnings pass (without "
    "-Werror), the first ${first_lenient}: the test presets set CMAKE_COMPILE_WARNING_AS_ERROR")
endif()

if(failures)
  message(FATAL_ERROR "The build's settings are off:${failures}")
endif()
