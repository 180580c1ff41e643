# The WebAssembly build's libraries (configured through emcmake, see tools/web/build.sh): Box2D, SDL2,
# SDL2_ttf with freetype and SDL2_mixer compiled from Debian's sources into GREMBLE_WEB_PREFIX by
# tools/web/deps.sh, and the header-only libraries from the machine's Debian packages (fmt in its
# header-only mode, nlohmann-json, stb), reached through links in the build tree: the whole of
# /usr/include must stay off the path, as its C library headers are the desktop's.
#
# Gives gremble_web_libs, an interface target that the engine links instead of the desktop's packages.
set(GREMBLE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "the web libraries' install prefix")
set(prefix "${GREMBLE_WEB_PREFIX}")
foreach(lib box2d SDL2 SDL2_ttf SDL2_mixer freetype)
  if(NOT EXISTS "${prefix}/lib/lib${lib}.a")
    message(FATAL_ERROR "${prefix}/lib/lib${lib}.a is missing: run tools/web/deps.sh first")
  endif()
endforeach()

set(header_links "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${header_links}")
foreach(dir fmt nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the desktop's packages first")
  endif()
  if(NOT EXISTS "${header_links}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${header_links}/${dir}" SYMBOLIC)
  endif()
endforeach()

add_library(gremble_web_libs INTERFACE)
# The coroutine header of this libc++ lives under <experimental/>: compat/ names it <coroutine>.
target_include_directories(gremble_web_libs SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/engine/platform/web/compat" "${prefix}/include" "${prefix}/include/SDL2"
  "${header_links}" "${header_links}/stb")
target_compile_definitions(gremble_web_libs INTERFACE FMT_HEADER_ONLY=1)
# Tail calls: the coroutines hand control on by symmetric transfer, which clang emits as tail calls
# (every current browser and node 20 run them). Only those: this clang also turns an ordinary call
# in tail position into one, and where the callee takes a struct by value (passed as a pointer into
# the caller's stack frame) it pops that frame first and reads a stale copy: a position tween's
# Transform::SetLocalPosition(v) kept the old position, so sliding floors and hopping goals stood
# still. -fno-optimize-sibling-calls leaves the coroutines' required tail calls in place.
target_compile_options(gremble_web_libs INTERFACE -fexceptions -mtail-call -fno-optimize-sibling-calls
  -Wno-deprecated-experimental-coroutine)
target_link_libraries(gremble_web_libs INTERFACE
  "${prefix}/lib/libSDL2_mixer.a" "${prefix}/lib/libSDL2_ttf.a" "${prefix}/lib/libfreetype.a"
  "${prefix}/lib/libSDL2.a" "${prefix}/lib/libbox2d.a")
# Exceptions are caught (emscripten turns them off by default); the fetch interface backs WebRequest;
# SDL 2.26's audio calls two library helpers this emscripten does not link by itself.
target_link_options(gremble_web_libs INTERFACE -fexceptions -mtail-call -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json")
