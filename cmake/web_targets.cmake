# The WebAssembly build's two programs, from the same libraries:
#   gremble        the command line (the headless runner and the replay tools) under node, in
#                  build/web-node/: NODERAWFS reads content and writes reports on the real file system,
#                  as the desktop program does, and the exit status is main()'s.
#   gremble_page   the game in a browser page, in build/web/: index.html, gremble.js, gremble.wasm and
#                  gremble.data (the content folder and the font, packed).
# and, for the benchmarks, frame_timing under node and gremble_page_allocs.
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
set(page_library ${CMAKE_SOURCE_DIR}/engine/platform/web/page_library.js)
file(GLOB_RECURSE page_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
# gremble_web_page(TARGET DIR [SOURCE...]): the page in DIR, with the extra sources.
function(gremble_web_page target dir)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/app/web/page_main.cpp ${ARGN})
  target_link_libraries(${target} PRIVATE gremble_app)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dir}" OUTPUT_NAME gremble SUFFIX ".js")
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
    "--js-library=${page_library}" -sEXPORTED_RUNTIME_METHODS=FS,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content" "--preload-file=${font}@/fonts/DejaVuSans-Bold.ttf")
  # Repacked content needs a relink, which a changed content file asks for.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font} ${page_library} ${page_content})
  # The page around the canvas.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/index.html "${dir}/index.html")
endfunction()
gremble_web_page(gremble_page "${GREMBLE_WEB_OUT}/web")
# The same page counting its heap allocations (bench/web/page_allocs.cpp), in build/web-allocs/, for
# tools/web-test/page_bench.mjs.
# tools/web-test/page_bench.mjs; with its function names, for the stacks of what allocates.
gremble_web_page(gremble_page_allocs "${GREMBLE_WEB_OUT}/web-allocs" ${CMAKE_SOURCE_DIR}/bench/web/page_allocs.cpp)
target_link_options(gremble_page_allocs PRIVATE --profiling-funcs)
