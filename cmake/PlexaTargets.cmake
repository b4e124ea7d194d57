# plexa_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...] [TEST_DEPS <targets>...]
#               [PRECOMPILE_HEADERS <headers>...])
#   A library from include/ and src/**.cpp of the calling folder; a header-only
#   library when src/ holds no source. Its tests (tests/**.cpp) become one GoogleTest
#   executable <name>_tests registered with CTest.
#
#   Build cost: every library and test executable compiles in unity batches of
#   PLEXA_UNITY_BATCH_SIZE sources and uses a precompiled header. By default the header is one
#   shared by all targets (the standard library, and GoogleTest for tests), so it is compiled
#   once per build. PRECOMPILE_HEADERS (e.g. `<QtCore/QObject>`) gives the
#   library, and its tests, a precompiled header of their own: the shared headers plus these.
#   Name headers with angle brackets, so that the generated header reads the same in every
#   clone and the compiler cache can share it.
#
#   A source that cannot share a batch (a helper whose name clashes with another file's) is
#   best fixed by naming the helper for what it does; failing that, list that one file in
#   PlexaUnityExclusions.cmake.

include(PlexaUnityExclusions)

option(PLEXA_UNITY_BUILD "Compile libraries and tests in unity batches" ON)
set(PLEXA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
option(PLEXA_PRECOMPILE_HEADERS "Compile libraries and tests with precompiled headers" ON)

# Headers most sources include: parsing them once per build instead of once per batch is most
# of what a precompiled header saves.
set(PLEXA_PCH_STANDARD_HEADERS
  <algorithm> <array> <charconv> <cmath> <compare> <concepts> <cstddef> <cstdint> <functional>
  <initializer_list> <iterator> <limits> <memory> <optional> <ranges> <span> <string>
  <string_view> <tuple> <type_traits> <unordered_map> <unordered_set> <utility> <variant>
  <vector>)
# GoogleMock serves a handful of tests only; those include it themselves.
set(PLEXA_PCH_TEST_HEADERS <gtest/gtest.h>)

# The shared precompiled headers are compiled once, by small targets of their own, and reused by
# every library and test executable (REUSE_FROM needs the same compile options, which all
# targets here share).
function(_plexa_shared_pch_target name)
  set(source ${CMAKE_BINARY_DIR}/cmake/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header ${name} once.\n")
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# Qt asks every target that uses it to compile with -fPIC, and GCC refuses a precompiled header
# made with other code-model options, so those targets share a second, position-independent copy
# of each header. Which targets use Qt is known only once every folder is read (libraries name
# each other in any order), so the choice is made at the end of configuration.
function(_plexa_uses_qt out)
  set(result FALSE)
  foreach(item IN LISTS ARGN)
    if(item MATCHES "^Qt6::")
      set(result TRUE)
      break()
    endif()
    if(NOT TARGET ${item} OR item IN_LIST _plexa_qt_walk_seen)
      continue()
    endif()
    list(APPEND _plexa_qt_walk_seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    # Usage requirements reach a dependent through the interface only; $<LINK_ONLY:...> (a
    # static library's private dependencies) adds libraries to the link, not compile options.
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(FILTER interface EXCLUDE REGEX "^\\$<LINK_ONLY:")
      _plexa_uses_qt(nested ${interface})
      if(nested)
        set(result TRUE)
        break()
      endif()
    endif()
  endforeach()
  set(_plexa_qt_walk_seen ${_plexa_qt_walk_seen} PARENT_SCOPE)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_plexa_reuse_shared_pch)
  get_property(users GLOBAL PROPERTY PLEXA_SHARED_PCH_USERS)
  foreach(entry IN LISTS users)
    string(REPLACE "|" ";" entry ${entry})
    list(GET entry 0 target)
    list(GET entry 1 pch_target)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(_plexa_qt_walk_seen "")
    _plexa_uses_qt(uses_qt ${links})
    if(uses_qt)
      set(pic_target ${pch_target}_pic)
      if(NOT TARGET ${pic_target})
        get_target_property(pic_links ${pch_target} LINK_LIBRARIES)
        if(NOT pic_links)
          set(pic_links "")
        endif()
        _plexa_shared_pch_target(${pic_target} ${pic_links})
        set_target_properties(${pic_target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        get_target_property(headers ${pch_target} PRECOMPILE_HEADERS)
        target_precompile_headers(${pic_target} PRIVATE ${headers})
      endif()
      set(pch_target ${pic_target})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch_target})
  endforeach()
endfunction()

function(_plexa_build_cost target pch_target)
  if(PLEXA_UNITY_BUILD)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
      if(relative IN_LIST PLEXA_UNITY_EXCLUDED_SOURCES)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${PLEXA_UNITY_BATCH_SIZE})
  endif()
  if(PLEXA_PRECOMPILE_HEADERS)
    if(ARGN)
      target_precompile_headers(${target} PRIVATE ${ARGN})
    else()
      set_property(GLOBAL APPEND PROPERTY PLEXA_SHARED_PCH_USERS "${target}|${pch_target}")
    endif()
  endif()
endfunction()

if(PLEXA_PRECOMPILE_HEADERS)
  _plexa_shared_pch_target(plexa_pch)
  target_precompile_headers(plexa_pch PRIVATE ${PLEXA_PCH_STANDARD_HEADERS})
  if(PLEXA_BUILD_TESTS)
    _plexa_shared_pch_target(plexa_test_pch GTest::gtest GTest::gmock)
    target_precompile_headers(plexa_test_pch PRIVATE ${PLEXA_PCH_STANDARD_HEADERS} ${PLEXA_PCH_TEST_HEADERS})
  endif()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _plexa_reuse_shared_pch)
endif()

function(plexa_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;PRECOMPILE_HEADERS" ${ARGN})
  set(own_pch "")
  if(ARG_PRECOMPILE_HEADERS)
    set(own_pch ${PLEXA_PCH_STANDARD_HEADERS} ${ARG_PRECOMPILE_HEADERS})
  endif()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                       PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    _plexa_build_cost(${name} plexa_pch ${own_pch})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(plexa::${name} ALIAS ${name})

  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(PLEXA_BUILD_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(own_pch)
      list(APPEND own_pch ${PLEXA_PCH_TEST_HEADERS})
    endif()
    _plexa_build_cost(${name}_tests plexa_test_pch ${own_pch})
    # One CTest entry per executable keeps start-up cost low; gtest reports each case itself.
    add_test(NAME ${name}_tests COMMAND ${name}_tests --gtest_brief=1)
    set_tests_properties(${name}_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# Gives a test executable the folders and programs it uses at run time, as constants of namespace
# plexa_test_paths in a generated source of its own (declare each one `extern const char* const`
# where it is read): plexa_test_paths(target NAME value [NAME value ...]). A compile definition
# naming a folder of this clone would change every compilation of the target and miss the
# compiler cache in every other clone; this way only the tiny generated file does.
function(plexa_test_paths target)
  set(content "// Generated by CMake: what ${target} reads at run time, in this build.\nnamespace plexa_test_paths {\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND content "extern const char* const ${name};\nconst char* const ${name} = R\"plexa(${value})plexa\";\n")
  endwhile()
  string(APPEND content "}  // namespace plexa_test_paths\n")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
    GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# GCC 12 at -O2 warns about sound code inside libstdc++ once it has inlined it:
# -Wmaybe-uninitialized when it copies or moves an empty std::optional or a std::variant's
# inactive alternative (the storage it names is never read: the engaged flag or the index guards
# it), and -Warray-bounds ("forming offset … is out of the bounds"), -Wstringop-overread ("reading
# N bytes from a region of size 16") or -Wstringop-overflow ("writing N bytes into a region of size
# 16") on the move of a std::string made by operator+ or held in an optional, for a length the
# string cannot have on that path (which of the three depends on the lengths it assumes).
# Silenced for GCC 12 only, in optimised builds (the only ones where it fires; the Debug build's
# compilations, and their cache entries, stay as they are), on the targets where it fires:
#   plexa_gcc12_false_positives(target [target ...] WARNINGS w [w ...])
function(plexa_gcc12_false_positives)
  cmake_parse_arguments(ARG "" "" "WARNINGS" ${ARGN})
  set(options "")
  foreach(warning IN LISTS ARG_WARNINGS)
    list(APPEND options -Wno-${warning})
  endforeach()
  foreach(target IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE
        "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>:${options}>")
    endif()
  endforeach()
endfunction()

# Links <target> with libxcb, when pkg-config finds it, and defines <definition> where it is
# used: for the SOURCES named (each then compiled on its own, so that a program that links none
# of them does not load libxcb), else for the whole target. Without libxcb nothing is defined,
# and the code does without the X server's answers.
#   plexa_optional_xcb(<target> <definition> [SOURCES <files>...])
function(plexa_optional_xcb target definition)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  if(NOT TARGET PkgConfig::PLEXA_XCB)
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
      pkg_check_modules(PLEXA_XCB QUIET IMPORTED_TARGET GLOBAL xcb)
    endif()
  endif()
  if(ARG_SOURCES)
    set_source_files_properties(${ARG_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(NOT TARGET PkgConfig::PLEXA_XCB)
    return()
  endif()
  target_link_libraries(${target} PRIVATE PkgConfig::PLEXA_XCB)
  if(ARG_SOURCES)
    set_source_files_properties(${ARG_SOURCES} PROPERTIES COMPILE_DEFINITIONS ${definition})
  else()
    target_compile_definitions(${target} PRIVATE ${definition})
  endif()
endfunction()
