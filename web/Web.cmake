# The browser build (./bloom web, with Emscripten): the same engine, game and
# renderer as the desktop, hosted by app/web on WebGL 2, touch, localStorage and
# the browser's Intl; the page's shell (index.html, manifest, service worker,
# icons) comes from this folder. Output in the build folder: index.html,
# bloomrun.js, bloomrun.wasm and bloomrun.data (content/, the font cut down to
# the glyphs the game draws).

# Header-only libraries from the system, without the rest of /usr/include
# (the browser's C library is Emscripten's own).
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${WEB_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WEB_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

# This toolchain's standard library has coroutines only as <experimental/coroutine>.
add_compile_options(-Wno-deprecated-experimental-coroutine -Oz)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "engine/platform/IcuCulture\\.cpp$")
add_library(bloom_engine STATIC ${ENGINE_SOURCES})
target_include_directories(bloom_engine PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(bloom_engine SYSTEM PUBLIC ${WEB_INCLUDE})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(bloom_game STATIC ${GAME_SOURCES})
target_link_libraries(bloom_game PUBLIC bloom_engine)

# No EGL and no PNG files in the browser: the page is the window and the screenshot.
file(GLOB_RECURSE RENDER_SOURCES CONFIGURE_DEPENDS render/*.cpp)
list(FILTER RENDER_SOURCES EXCLUDE REGEX "render/(OffscreenContext|PngFile)\\.cpp$")
add_library(bloom_render STATIC ${RENDER_SOURCES})
target_link_libraries(bloom_render PUBLIC bloom_engine)

# The page's content: content/ as it is, with the font cut down.
set(WEB_STAGE ${CMAKE_BINARY_DIR}/stage/content)
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS content/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/stage/stamp
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/stage_content.py ${CMAKE_CURRENT_SOURCE_DIR} ${WEB_STAGE}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/stage/stamp
  DEPENDS ${CONTENT_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/web/stage_content.py
  COMMENT "Staging content/ for the page")
add_custom_target(web_content DEPENDS ${CMAKE_BINARY_DIR}/stage/stamp)

# The host: the web's own sources and what the desktop app shares with it.
# (The linker keeps only what the page calls: the headless loop and the checker fall away.)
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX "app/(main|Window[^/]*|Screenshot[^/]*)\\.cpp$")
add_executable(bloomrun ${WEB_APP_SOURCES})
target_link_libraries(bloomrun PRIVATE bloom_render bloom_game bloom_engine)
target_compile_definitions(bloomrun PRIVATE BLOOM_SOURCE_DIR="/")
add_dependencies(bloomrun web_content)
# Exceptions are caught in one place only, where the page is told why the game
# cannot start; everywhere else catching would cost size for nothing.
set_source_files_properties(app/web/main.cpp PROPERTIES COMPILE_OPTIONS "-sEXCEPTION_CATCHING_ALLOWED=[bloom_start]")
target_link_options(bloomrun PRIVATE
  -Oz
  -lopenal
  "-sEXCEPTION_CATCHING_ALLOWED=[bloom_start]"
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_bloom_state,_bloom_resume,_bloom_page_hide
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  --preload-file ${WEB_STAGE}@/content)
set_target_properties(bloomrun PROPERTIES SUFFIX ".js")
