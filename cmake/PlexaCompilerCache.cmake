# Compiles through ccache when it is installed (PLEXA_CCACHE=OFF, or CCACHE_DISABLE=1 in the
# environment, turns it off). Paths under the source folder are hashed relative to the build
# folder and the working directory is left out of the hash, so every clone and every build
# folder under its own source folder on this machine shares one cache: a CI run in a fresh
# clone reuses what an earlier run compiled. Object files keep the debug-info paths of whichever
# folder compiled them first.
option(PLEXA_CCACHE "Compile through ccache when it is installed" ON)

if(PLEXA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(PLEXA_CCACHE_PROGRAM ccache)
  if(PLEXA_CCACHE_PROGRAM)
    # A launcher script rather than settings in ccache.conf: the settings belong to this source
    # folder, and a user's own ccache configuration stays untouched.
    # The compiler compiles the preprocessed text ccache hashed (CCACHE_NOCPP2, and no CCACHE_CPP2
    # from the environment, which would win or lose by its place there), never the source again:
    # read a second time, a header saved in between (an editor, a checkout, a merge while a build
    # runs) would put its new text's object under its old text's key, for every later build in every
    # clone to get. The include-file time checks stay on: a header changed since the compilation
    # began keeps that compilation out of the direct mode's manifest, which would otherwise record
    # the new header for the old text's object.
    # Precompiled headers need the pch_defines and time_macros sloppiness, nothing more: ccache adds
    # -fpch-preprocess, so the preprocessed text names the .gch and its compilation still uses it,
    # and a .gch finished before the compilation that includes it starts is not too new. A .gch
    # itself is compiled from its source after the hash: precompiled headers hold only installed
    # headers (the standard library, GoogleTest, Qt), never one of this tree's.
    set(PLEXA_CCACHE_LAUNCHER ${CMAKE_BINARY_DIR}/plexa-ccache)
    file(CONFIGURE OUTPUT ${PLEXA_CCACHE_LAUNCHER} @ONLY CONTENT [[#!/bin/sh
CCACHE_BASEDIR='@CMAKE_SOURCE_DIR@'
CCACHE_NOHASHDIR=1
unset CCACHE_CPP2
CCACHE_NOCPP2=1
CCACHE_SLOPPINESS=pch_defines,time_macros
export CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_NOCPP2 CCACHE_SLOPPINESS
exec '@PLEXA_CCACHE_PROGRAM@' "$@"
]])
    file(CHMOD ${PLEXA_CCACHE_LAUNCHER} PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    # Unity batches include their sources by absolute path; relative to the source folder,
    # __FILE__ (in every test assertion) reads the same in every clone.
    add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
    set(CMAKE_C_COMPILER_LAUNCHER ${PLEXA_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PLEXA_CCACHE_LAUNCHER})
  endif()
endif()
