# The WebAssembly build's two programs, from the same libraries:
#   gremble        the command line (the headless runner and the replay tools) under node, in
#                  build/web-node/: NODERAWFS reads content and writes reports on the real file system,
#                  as the desktop program does, and the exit status is main()'s.
#   gremble_page   the game in a browser page, in build/web/: index.html, gremble.js, gremble.wasm and
#                  gremble.data (the content folder and the font, packed).
set(GREMBLE_WEB_OUT "${CMAKE_SOURCE_DIR}/build" CACHE PATH "where build/web and build/web-node go")

# Synchronous compilation: node 20's fetch cannot load the module the way this emscripten asks it to.
set_target_properties(gremble PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${GREMBLE_WEB_OUT}/web-node" SUFFIX ".js")
target_link_options(gremble PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)

# The frame timing program under node (bench/web/), beside its native build, for tools/web/bench_frames.sh.
add_executable(frame_timing ${CMAKE_SOURCE_DIR}/bench/web/frame_timing.cpp)
target_link_libraries(frame_timing PRIVATE gremble_app)
set_target_properties(frame_timing PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${GREMBLE_WEB_OUT}/web-node" SUFFIX ".js")
target_link_options(frame_timing PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)

set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_executable(gremble_page ${CMAKE_SOURCE_DIR}/app/web/page_main.cpp)
target_link_libraries(gremble_page PRIVATE gremble_app)
set_target_properties(gremble_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${GREMBLE_WEB_OUT}/web" OUTPUT_NAME gremble
  SUFFIX ".js")
set(page_library ${CMAKE_SOURCE_DIR}/engine/platform/web/page_library.js)
target_link_options(gremble_page PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  "--js-library=${page_library}" -sEXPORTED_RUNTIME_METHODS=FS,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content" "--preload-file=${font}@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET gremble_page APPEND PROPERTY LINK_DEPENDS ${font} ${page_library})
# The page around the canvas; repacked content needs a relink, which a changed content file asks for.
file(GLOB_RECURSE page_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET gremble_page APPEND PROPERTY LINK_DEPENDS ${page_content})
add_custom_command(TARGET gremble_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/index.html "${GREMBLE_WEB_OUT}/web/index.html")
