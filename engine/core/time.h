// Time: the frame clock. Scaled time (which a time scale of 0 stops) and unscaled time, the frame
// delta, the fixed physics step, and the frame count.
//
// Values are those at the start of the current frame. Inside FixedUpdate and the physics step,
// deltaTime() is the fixed step and time() the fixed-step clock, so the same code reads right in both.
// One frame's delta is capped (maximumDeltaTime, 1/3 s by default) so a stall never runs away.
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    void BeginFrame(float realDelta);
    // True while another fixed step fits in the scaled time of this frame; enters the step.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep = false; }
};

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
