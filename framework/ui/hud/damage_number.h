// DamageNumber: a number on a UI text that rises, grows or shrinks and fades along authored curves over
// `duration` seconds, then hands its object back to its pool (EPool::Destroy: put away when a pool is
// registered under its name, destroyed otherwise).
//
// A run steps every `interval` seconds of game time, the first step at once: with a duration of 1 and
// the default 1/30 s interval it makes 30 steps (p = 1/30 … 1) and a 31st pass that hands the object
// back. Each curve is played over its own key span (its last key's time), stretched to the duration.
// Spawn during a run starts over from the new origin with full alpha. Disabling the component or
// deactivating its object stops a run where it is.
//
// Gotchas: an interval of 0 or less would never end a run, so it counts as 1/30 s; a curve without
// keys reads 0. Spawn takes the position's x and z as the local x and y. On an interface element the
// position is its RectTransform's anchored position (which is what places it), else the local one.
#pragma once
#include "engine/animation/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace GameEngine::Core::Hud {

class DamageNumber : public engine::Component {
public:
    engine::Ref<engine::Text> txtDamage;  // content
    engine::AnimationCurve movementCurve, fadeAlphaCurve, scaleCurve;  // content
    float duration = 0;  // content: seconds of one run
    float distance = 0;  // content: rise in local units at curve value 1
    engine::Ref<engine::Canvas> Canvas;  // the canvas the number belongs to; nothing here reads it

    bool enableFade = true;
    bool enableScale = true;
    float interval = 1.0f / 30.0f;

    template <class V>
    void Fields(V& v) {
        v("txtDamage", txtDamage);
        v("movementCurve", movementCurve);
        v("fadeAlphaCurve", fadeAlphaCurve);
        v("scaleCurve", scaleCurve);
        v("duration", duration);
        v("distance", distance);
        v("enableFade", enableFade);
        v("enableScale", enableScale);
        v("interval", interval);
    }

    static constexpr float kDefaultInterval = 1.0f / 30.0f;
    static constexpr float kNoKeys = -9999.0f;  // the span of a curve without keys

    engine::RoutineHandle stepRoutine;
    engine::Vec3 origin{0, 0, 0};
    engine::Color currentColor{0, 0, 0, 0};
    float movementDurationCurve = kNoKeys, scaleDurationCurve = kNoKeys, fadeAlphaDurationCurve = kNoKeys;
    float elapsed = 0;

    // Starts a run showing `damage` at (position.x, position.z, 0).
    void Spawn(int damage, engine::Vec3 position);
    void ApplyMovement(float percent);
    void ApplyScale(float percent);
    void ApplyAlpha(float percent);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine WaitRun();
    float Interval() const { return interval > 0 ? interval : kDefaultInterval; }
    // The interface places elements by their anchored position: on a RectTransform that is what
    // moves; a plain object moves its local position.
    void Place(engine::Vec3 local);
};

}  // namespace GameEngine::Core::Hud
