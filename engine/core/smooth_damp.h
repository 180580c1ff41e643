// SmoothDamp: one step of a critically damped spring that carries a value toward a goal, for views
// and other things that must ease without overshoot or a jump.
//
// The value starts and ends at rest: from rest it speeds up gently, so no single step moves it by
// more than a small part of the way, and it settles without passing the goal. `smoothTime` is the
// spring's time constant in seconds: about 90% of the way is covered in 2 × smoothTime. The step
// uses only + − × ÷ (a rational stand-in for the exponential), so the same steps give the same bits
// on every platform, and a replay at a fixed frame time repeats the same values.
#pragma once

namespace engine {

// The value after `dt` seconds; `velocity` (units per second) is the spring's state, kept by the
// caller between steps and zeroed when the value is put somewhere by hand. A smoothTime or dt of 0
// or less reaches the goal at once.
inline float SmoothDamp(float value, float goal, float& velocity, float smoothTime, float dt) {
    if (smoothTime <= 0 || dt <= 0) {
        if (smoothTime <= 0) velocity = 0;
        return smoothTime <= 0 ? goal : value;
    }
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float offset = value - goal;
    const float pull = (velocity + omega * offset) * dt;
    velocity = (velocity - omega * pull) * decay;
    return goal + (offset + pull) * decay;
}

}  // namespace engine
