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
TimeState& T() { return Runtime::Get().time(); }
}  // namespace

float Time::time() { return T().inFixedStep ? float(T().fixedTime) : float(T().time); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return float(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedTime() { return float(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
std::int64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

void Time::SetTimeScale(float scale) { T().timeScale = scale; }
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = seconds; }

}  // namespace engine
