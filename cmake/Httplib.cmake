# The cloud's HTTP client (game/services/cloud/HttplibClient.cpp) as two
# modules the desktop transport opens on its first call, so no run loads an
# HTTP or TLS library before it talks to a cloud server:
#   libtankfall_https.so  over Debian's cpp-httplib, which is built with OpenSSL
#   libtankfall_http.so   the same client from cpp-httplib's single header
#                         without TLS support: a plain-http cloud loads no TLS
# The single header comes from Debian's source package, fetched into the
# build folder at configure time (scripts/fetch-source.sh). When it cannot be
# fetched, libtankfall_http.so is built over Debian's library as well.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
set(TANKFALL_HTTPLIB_VERSION ${HTTPLIB_VERSION})
set(_httplib_dir ${CMAKE_BINARY_DIR}/_deps/cpp-httplib)
set(_httplib_src ${_httplib_dir}/cpp-httplib-${TANKFALL_HTTPLIB_VERSION})
if(NOT EXISTS ${_httplib_src}/httplib.h)
  message(STATUS "Fetching cpp-httplib ${TANKFALL_HTTPLIB_VERSION} source")
  execute_process(COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/fetch-source.sh cpp-httplib ${TANKFALL_HTTPLIB_VERSION}
    ${_httplib_dir} RESULT_VARIABLE _httplib_fetch OUTPUT_QUIET)
endif()

set(_client ${CMAKE_SOURCE_DIR}/game/services/cloud/HttplibClient.cpp)
foreach(name tankfall_http tankfall_https)
  add_library(${name} MODULE ${_client})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    UNITY_BUILD OFF)
endforeach()
target_link_libraries(tankfall_https PRIVATE PkgConfig::HTTPLIB)
if(EXISTS ${_httplib_src}/httplib.h)
  target_include_directories(tankfall_http SYSTEM BEFORE PRIVATE ${_httplib_src})
  target_link_libraries(tankfall_http PRIVATE Threads::Threads)
  set(TANKFALL_HTTP_WITHOUT_TLS 1)
  message(STATUS "cpp-httplib ${TANKFALL_HTTPLIB_VERSION}: plain-http client without TLS")
else()
  target_link_libraries(tankfall_http PRIVATE PkgConfig::HTTPLIB)
  set(TANKFALL_HTTP_WITHOUT_TLS 0)
  message(WARNING "cpp-httplib source could not be fetched; the plain-http client links TLS too")
endif()
