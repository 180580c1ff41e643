// The frame clock and its fixed-step accumulator.
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

void TimeState::BeginFrame(float realDelta) {
    unscaledDeltaTime = std::clamp(realDelta, 0.0f, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * std::max(timeScale, 0.0f);
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

bool TimeState::BeginFixedStep() {
    // A step runs when the fixed clock plus one step has not passed the frame clock. The small slack
    // keeps 0.02 s frames from dropping a step to rounding.
    if (fixedDeltaTime <= 0 || fixedTime + fixedDeltaTime > time + 1e-7) return false;
    fixedTime += fixedDeltaTime;
    inFixedStep = true;
    return true;
}

namespace {
TimeState& Clock() { return Runtime::Get().time(); }
}  // namespace

float Time::time() { return Clock().inFixedStep ? float(Clock().fixedTime) : float(Clock().time); }
float Time::deltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::unscaledTime() { return float(Clock().unscaledTime); }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::fixedTime() { return float(Clock().fixedTime); }
float Time::timeScale() { return Clock().timeScale; }
float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }
std::int64_t Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedStep; }

void Time::SetTimeScale(float scale) { Clock().timeScale = scale; }
void Time::SetFixedDeltaTime(float seconds) { Clock().fixedDeltaTime = seconds; }
void Time::SetMaximumDeltaTime(float seconds) { Clock().maximumDeltaTime = seconds; }

}  // namespace engine
