// kWorkerLaunch: how work handed to std::async off the main thread is launched. On the desktop a
// worker thread runs it while the frame goes on. A browser page (and the command line under node)
// has no threads: a worker would never start and its get() would hang, so the work is deferred and
// runs in the get() itself, on the main thread, at the moment its result is taken.
#pragma once
#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace engine
