# Box2D for the engine, as target box2d::box2d.
#
# TANKFALL_BOX2D_FROM_SOURCE (default ON): Box2D 2.4.1 is compiled from
# Debian's source package, fetched into the build directory at configure time
# by scripts/fetch-source.sh, with its profiling timer replaced by one without
# a clock (the packaged library reads the clock several times per island and
# step). It is built optimised and without sanitizers in every configuration.
# The broad phase's pair and move buffers start large enough for a full field
# (the library starts them at 16 and grows them in play); their size changes
# neither the order of pairs nor proxy ids, so contacts stay the same.
# When the fetch fails, or with the option OFF, the packaged libbox2d is used.
option(TANKFALL_BOX2D_FROM_SOURCE "Build Box2D from Debian's source package" ON)

set(TANKFALL_BOX2D_VERSION 2.4.1)
set(_box2d_dir ${CMAKE_BINARY_DIR}/_deps/box2d)
set(_box2d_src ${_box2d_dir}/box2d-${TANKFALL_BOX2D_VERSION})

if(TANKFALL_BOX2D_FROM_SOURCE AND NOT EXISTS ${_box2d_src}/include/box2d/box2d.h)
  message(STATUS "Fetching Box2D ${TANKFALL_BOX2D_VERSION} source")
  execute_process(COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/fetch-source.sh box2d ${TANKFALL_BOX2D_VERSION} ${_box2d_dir}
    RESULT_VARIABLE _box2d_fetch OUTPUT_QUIET)
  if(NOT _box2d_fetch EQUAL 0)
    message(WARNING "Box2D source could not be fetched; using the packaged library")
  endif()
endif()

if(TANKFALL_BOX2D_FROM_SOURCE AND EXISTS ${_box2d_src}/include/box2d/box2d.h)
  file(GLOB_RECURSE _box2d_sources ${_box2d_src}/src/*.cpp)
  list(FILTER _box2d_sources EXCLUDE REGEX "/b2_timer\\.cpp$")
  file(READ ${_box2d_src}/src/collision/b2_broad_phase.cpp _broad_phase)
  set(_sized "${_broad_phase}")
  string(REPLACE "m_pairCapacity = 16;" "m_pairCapacity = 4096;" _sized "${_sized}")
  string(REPLACE "m_moveCapacity = 16;" "m_moveCapacity = 1024;" _sized "${_sized}")
  if(_sized MATCHES "m_pairCapacity = 4096;" AND _sized MATCHES "m_moveCapacity = 1024;")
    set(_sized_file ${_box2d_dir}/b2_broad_phase_sized.cpp)
    set(_old "")
    if(EXISTS ${_sized_file})
      file(READ ${_sized_file} _old)
    endif()
    if(NOT _old STREQUAL _sized)
      file(WRITE ${_sized_file} "${_sized}")
    endif()
    list(FILTER _box2d_sources EXCLUDE REGEX "/b2_broad_phase\\.cpp$")
    list(APPEND _box2d_sources ${_sized_file})
  else()
    message(WARNING "Box2D broad phase not as expected; its buffers keep their small start")
  endif()
  add_library(tankfall_box2d STATIC ${_box2d_sources} ${CMAKE_SOURCE_DIR}/cmake/box2d_timer_off.cpp)
  target_include_directories(tankfall_box2d SYSTEM PUBLIC ${_box2d_src}/include)
  target_include_directories(tankfall_box2d PRIVATE ${_box2d_src}/src)
  target_compile_options(tankfall_box2d PRIVATE -O2 -w -fno-sanitize=all)
  set_target_properties(tankfall_box2d PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(box2d::box2d ALIAS tankfall_box2d)
  message(STATUS "Box2D ${TANKFALL_BOX2D_VERSION}: built from source, profiling timer off, broad-phase buffers sized")
else()
  find_package(box2d CONFIG REQUIRED)
  message(STATUS "Box2D: packaged library")
endif()
