# Unity builds: each target's sources are compiled in batches of
# TANKFALL_UNITY_BATCH files, one compiler run per batch, so the headers they
# share are parsed and their templates instantiated and optimised once per
# batch instead of once per file. Names private to a file (anonymous
# namespaces, using-directives) must therefore not clash with those of the
# other files of its target.
#
# Off by default under a compiler launcher such as ccache, like the
# precompiled headers: an edit recompiles one file there, not its batch.
# scripts/check-build.sh turns it on, so the test run checks that the sources
# still build as batches. The web build is on in any case: the test script
# builds it whole far more often than anyone edits it.
if(CMAKE_CXX_COMPILER_LAUNCHER AND NOT EMSCRIPTEN)
  set(_unity_default OFF)
else()
  set(_unity_default ON)
endif()
option(TANKFALL_UNITY "Compile each target's sources in batches (unity build)" ${_unity_default})
set(TANKFALL_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

if(TANKFALL_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TANKFALL_UNITY_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every source but the first is an included file, and GCC takes
    # a type of a file's anonymous namespace used by another type of that file
    # for one declared in a header.
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()
