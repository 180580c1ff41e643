// TimeConst: the game loop's default tick lengths and its current time scale.
//
// The tick lengths are read once, when a GameLoop makes its lists: changing them later affects only
// loops made afterwards. All values are 32-bit floats, as the tick arithmetic assumes.
#pragma once
#include "engine/core/runtime_values.h"

namespace GameEngine::Core {

struct TimeConst {
    // The framework's time scale, read and written through GameLoop::TimeScale().
    static inline engine::RuntimeValue<float> timeScale{1.0f};

    // Base interval of the frame and late-frame lists: 1/30 s (0.033333335f).
    static float DeltaTime() { return deltaTime_; }
    static void SetDeltaTime(float seconds) { deltaTime_ = seconds; }
    // Base interval of the fixed-step list: 1/60 s (0.016666668f).
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

private:
    static inline engine::RuntimeValue<float> deltaTime_{1.0f / 30.0f};
    static inline engine::RuntimeValue<float> fixedDeltaTime_{1.0f / 60.0f};
};

}  // namespace GameEngine::Core
