# Precompiled headers for the heavy system headers most files include (the
# JSON library, the standard containers, GoogleTest in the tests). Only system
# headers go in: a change to one of ours never rebuilds the precompiled header.
#
# Off by default under a compiler launcher (ccache caches no compile that
# uses a precompiled header unless told to be sloppy about it); -DTANKFALL_PCH=ON
# turns it on anyway.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_pch_default OFF)
else()
  set(_pch_default ON)
endif()
option(TANKFALL_PCH "Precompile the heavy system headers" ${_pch_default})

set(TANKFALL_PCH_HEADERS
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)
set(TANKFALL_TEST_PCH_HEADERS ${TANKFALL_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# tankfall_pch(TARGET [TESTS] [REUSE OTHER]): TARGET compiles with the
# precompiled headers (the test list with TESTS), or with OTHER's when given
# (same flags; the extra definitions of a target touch no precompiled header).
function(tankfall_pch target)
  if(NOT TANKFALL_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "TESTS" "REUSE" "" ${ARGN})
  if(PCH_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE})
  elseif(PCH_TESTS)
    target_precompile_headers(${target} PRIVATE ${TANKFALL_TEST_PCH_HEADERS})
  else()
    target_precompile_headers(${target} PRIVATE ${TANKFALL_PCH_HEADERS})
  endif()
endfunction()
