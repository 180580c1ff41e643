// ActionMoveY and ActionMoveXY: slide a piece of the level to a local position with a tween (a block
// that drops, a floor that slides away).
#pragma once
#include "engine/core/math.h"
#include "gameplay/trap/tween_action.h"

namespace Trap {

// Tweens the container's local y to `to`.
class ActionMoveY : public TweenAction<float> {
public:
    ActionMoveY() : TweenAction(0) {}

protected:
    engine::Tween StartTween(engine::Transform& piece) override;
};

// Tweens the container's local position to (to.x, to.y, 0): the local z becomes 0.
class ActionMoveXY : public TweenAction<engine::Vec2> {
public:
    ActionMoveXY() : TweenAction({0, 0}) {}

protected:
    engine::Tween StartTween(engine::Transform& piece) override;
};

}  // namespace Trap
