# The web build (WebAssembly through emcmake): the engine, the game and a web
# main, linked statically with the libraries scripts/web/build-deps.sh built
# into TANKFALL_WEB_DEPS. scripts/web.sh drives it.
set(TANKFALL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web")
if(NOT EXISTS ${TANKFALL_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "TANKFALL_WEB_DEPS must name the web libraries' prefix (scripts/web.sh builds it)")
endif()
set(_deps ${TANKFALL_WEB_DEPS})

# The toolchain's C++ library lacks C++20 <coroutine> and float to_chars: small
# headers of ours fill them in. nlohmann/json is header-only: the host's copy.
set(_hostinc ${CMAKE_BINARY_DIR}/_hostinc)
file(MAKE_DIRECTORY ${_hostinc})
if(NOT EXISTS ${_hostinc}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_hostinc}/nlohmann SYMBOLIC)
endif()
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/cmake/web/include)
include_directories(SYSTEM ${_hostinc} ${_deps}/include ${_deps}/include/SDL2)
# The WebAssembly features beyond the first version the build uses, each in
# every major browser since 2021 at the latest (docs/web.md): exceptions as
# WebAssembly's own (JavaScript-based ones put a call into JavaScript around
# every call that may throw), float-to-int conversions that saturate (no range
# check around each), sign extension. No tail calls, threads, SIMD or bulk memory.
set(TANKFALL_WEB_FEATURES -fwasm-exceptions -mnontrapping-fptoint -msign-ext)
add_compile_options(${TANKFALL_WEB_FEATURES})
# The shim's std::experimental coroutines are what this toolchain has; its clang
# warns on every use of them.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${TANKFALL_WEB_FEATURES})

include(cmake/Box2D.cmake)

add_library(web_sdl INTERFACE)
target_link_libraries(web_sdl INTERFACE ${_deps}/lib/libSDL2_mixer.a ${_deps}/lib/libSDL2_image.a
  ${_deps}/lib/libSDL2_ttf.a ${_deps}/lib/libfreetype.a ${_deps}/lib/libSDL2.a ${_deps}/lib/libz.a)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
# No dlopen on the web: the SDL libraries are linked, not opened lazily.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/LazySdl[A-Za-z]*\\.cpp$")
add_library(tankfall_engine STATIC ${ENGINE_SOURCES})
target_include_directories(tankfall_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tankfall_engine PUBLIC box2d::box2d web_sdl)
target_compile_definitions(tankfall_engine PUBLIC TANKFALL_FONT_DIR="/fonts")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/game/autoplay/")
# The browser's fetch is the web's transport (WebHttpTransport.cpp).
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/game/services/cloud/HttplibClient.cpp)
add_library(tankfall_game STATIC ${GAME_SOURCES})
target_link_libraries(tankfall_game PUBLIC tankfall_engine)
file(GLOB AUTOPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/autoplay/*.cpp)
add_library(tankfall_autoplay STATIC ${AUTOPLAY_SOURCES})
target_link_libraries(tankfall_autoplay PUBLIC tankfall_game)

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(tankfall ${WEB_APP_SOURCES})
target_link_libraries(tankfall PRIVATE tankfall_autoplay tankfall_game)
set(TANKFALL_WEB_ASSETS ${CMAKE_SOURCE_DIR}/assets CACHE PATH "Asset folder packed into the web build")
set(TANKFALL_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the fonts packed into the web build")
set_target_properties(tankfall PROPERTIES SUFFIX ".html" OUTPUT_NAME tankfall)
set_property(TARGET tankfall APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
target_link_options(tankfall PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sMINIFY_HTML=0
  # What the SDL libraries' JavaScript calls (cmake/web/library-funcs.json).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString
  -lidbfs.js -sFETCH=1
  "SHELL:--preload-file ${TANKFALL_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${TANKFALL_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${TANKFALL_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
