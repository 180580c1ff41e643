// Tween: moves and scales of a transform over a duration, with an ease and a completion callback.
//
//   engine::Tween::MoveLocalY(piece.transform(), 3, 0.5f).SetEase(engine::Ease::OutCubic)
//       .OnComplete([] { ... });
//
// Tweens advance in the frame's animation phase (after routines, before LateUpdate) by the scaled
// frame delta, so a time scale of 0 freezes them. The start value is read when the tween is made.
// A tween made during the animation phase (from a completion callback, say) first advances in the
// next frame. When the duration has passed, the end value is written exactly, the callback runs and
// the tween is gone; a duration of 0 or less completes at the first advance.
//
// Gotchas a caller must know:
// - A tween whose target object is destroyed (or whose destruction was requested) ends silently:
//   its callback never runs and the transform is not touched again.
// - Tweens run on inactive objects too.
// - Two tweens of one property both run, each writing its own value every frame in the order they
//   were made, so the one made later wins while both live; when it ends the earlier one writes
//   again. Tweens of different axes (MoveLocalX with MoveLocalY) combine.
// - The handle is a weak name: it tests false once the tween ended, and calls on it do nothing.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class SceneObject;
class Transform;

enum class TweenProperty : std::uint8_t { LocalX, LocalY, LocalXYZ, WorldPosition, ScaleX, ScaleY, ScaleXYZ };

class Tween {
public:
    Tween() = default;

    // Local x or y of the transform to `to`.
    static Tween MoveLocalX(Transform& target, float to, float duration);
    static Tween MoveLocalY(Transform& target, float to, float duration);
    // Local position (x, y and z) to `to`; pass z 0 to flatten the piece onto the plane.
    static Tween MoveLocal(Transform& target, Vec3 to, float duration);
    // World position to `to`, rewritten every frame through the current parent.
    static Tween Move(Transform& target, Vec3 to, float duration);
    // Local scale x, y, or all three axes.
    static Tween ScaleX(Transform& target, float to, float duration);
    static Tween ScaleY(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, Vec3 to, float duration);

    Tween& SetEase(Ease ease);
    // Runs once, right after the end value is written. Not run when the tween is killed or its
    // target is destroyed. Replaces an earlier callback of this tween.
    Tween& OnComplete(std::function<void()> callback);

    // True while the tween runs.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Ends the tween where it is; no callback. With complete = true, writes the end value and runs
    // the callback first.
    void Kill(bool complete = false);

    // Kills every running tween of `target`'s transform (no callbacks); returns how many.
    static int KillTweensOf(SceneObject& target);
    // Running tweens, all targets.
    static int ActiveCount();

private:
    friend class TweenSystem;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    static Tween Start(Transform& target, TweenProperty property, Vec3 to, float duration);
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: no tween
};

}  // namespace engine
