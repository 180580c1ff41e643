// Guarded: how the engine calls game code (lifecycle hooks, contact callbacks, tween and timer
// callbacks). An exception is logged at exception level and ends only that call; the frame goes on.
#pragma once
#include <exception>

#include "engine/core/log.h"

namespace engine {

// `unknown` is the log line for an exception that is not a std::exception.
template <class F>
void Guarded(F&& f, const char* unknown = "unknown exception") {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception(unknown);
    }
}

}  // namespace engine
