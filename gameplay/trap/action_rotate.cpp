// ActionRotate's turning routine. Rotations are about z only, so the quaternion tests of "reached"
// reduce to the half-angle cosine of the remaining difference.
#include "gameplay/trap/action_rotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "gameplay/core/required.h"

namespace Trap {
namespace {

// The signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Whether two z rotations count as the same: their unit quaternions' dot product exceeds 0.999999,
// or the angle between them is under 0.1 degrees.
bool Reached(float a, float b) {
    const double dot = std::cos(double(b - a) * 0.5 * double(engine::kDeg2Rad));
    const double angle = 2.0 * std::acos(std::min(std::abs(dot), 1.0)) * double(engine::kRad2Deg);
    return dot > 0.999999 || angle < 0.1;
}

}  // namespace

void ActionRotate::OnInvokeLogic() { StartRoutine(Turn()); }

engine::Routine ActionRotate::Turn() {
    for (;;) {
        engine::Transform& piece = Core::Required(container, "container").transform();
        const float dt = engine::Time::deltaTime();
        const float maxStep = std::max(dt * speed, 0.0f);
        const float current = piece.rotationZ();
        const float next = current + std::clamp(DeltaAngle(current, toAngle), -maxStep, maxStep);
        piece.SetRotationZ(next);
        if (Reached(next, toAngle)) break;
        co_await engine::WaitSeconds(dt);
    }
    Core::Required(container, "container").transform().SetRotationZ(toAngle);
}

}  // namespace Trap
