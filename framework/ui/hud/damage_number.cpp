// DamageNumber: a run's steps and its hand-back.
#include "framework/ui/hud/damage_number.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/rect_transform.h"
#include "framework/core/resource/epool.h"

namespace GameEngine::Core::Hud {
namespace {

// Drives a number's movement, scale and fade from one clock. Awake measures the key span of each
// curve; Spawn resets the clock and the look and starts WaitRun, which turns elapsed time into a
// fraction for the Apply methods. stepRoutine holds the current run so that Spawn and OnDisable
// can stop it.
float Span(const engine::AnimationCurve& curve) {
    float last = DamageNumber::kNoKeys;
    for (const engine::CurveKey& k : curve.keys) last = std::max(last, k.time);
    return last;
}

}  // namespace

void DamageNumber::Awake() {
    movementDurationCurve = Span(movementCurve);
    scaleDurationCurve = Span(scaleCurve);
    fadeAlphaDurationCurve = Span(fadeAlphaCurve);
}

void DamageNumber::OnDisable() { StopRoutine(stepRoutine); }

void DamageNumber::Spawn(int damage, engine::Vec3 position) {
    elapsed = 0;
    origin = {position.x, position.z, 0};
    Place(origin);
    transform().SetLocalScale({1, 1, 1});
    if (txtDamage) {
        // The text keeps its own colour and just the alpha is restored, since an earlier run may
        // have left it faded.
        currentColor = txtDamage->color;
        currentColor.a = 1;
        txtDamage->color = currentColor;
        txtDamage->text = fmt::format("{0}", damage);
    }
    // A run still going must stop first, or two routines would both advance elapsed.
    StopRoutine(stepRoutine);
    stepRoutine = StartRoutine(WaitRun());
}

void DamageNumber::ApplyMovement(float percent) {
    const float v = movementCurve.Evaluate(movementDurationCurve * percent);
    // The offset is added to origin, not to the current place, so steps do not pile up: curve
    // value 0.5 with distance 80 gives a rise of 40.
    Place(origin + engine::Vec3{0, v * distance, 0});
}

void DamageNumber::Place(engine::Vec3 local) {
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {local.x, local.y};
    else
        transform().SetLocalPosition(local);
}

void DamageNumber::ApplyScale(float percent) {
    const float s = scaleCurve.Evaluate(scaleDurationCurve * percent);
    transform().SetLocalScale({s, s, s});
}

void DamageNumber::ApplyAlpha(float percent) {
    currentColor.a = fadeAlphaCurve.Evaluate(fadeAlphaDurationCurve * percent);
    if (txtDamage) txtDamage->color = currentColor;
}

engine::Routine DamageNumber::WaitRun() {
    for (;;) {
        // Tested before stepping, so the last values stay visible for one interval, and a duration
        // of 0 or less never reaches the division.
        if (elapsed >= duration) {
            GameEngine::Core::Resource::EPool::Destroy(&gameObject());
            co_return;
        }
        const float step = Interval();
        elapsed += step;
        const float p = elapsed / duration;
        ApplyMovement(p);
        if (enableScale) ApplyScale(p);
        if (enableFade) ApplyAlpha(p);
        co_await engine::WaitSeconds(step);
    }
}

}  // namespace GameEngine::Core::Hud
