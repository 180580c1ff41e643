// ActionScaleX, ActionScaleY and ActionScaleXY: grow or shrink a piece of the level with a tween (a
// column that stretches).
#pragma once
#include "engine/core/math.h"
#include "gameplay/trap/tween_action.h"

namespace Trap {

// Tweens the container's local x scale to `to`.
class ActionScaleX : public TweenAction<float> {
public:
    ActionScaleX() : TweenAction(1) {}

protected:
    engine::Tween StartTween(engine::Transform& piece) override;
};

// Tweens the container's local y scale to `to`.
class ActionScaleY : public TweenAction<float> {
public:
    ActionScaleY() : TweenAction(1) {}

protected:
    engine::Tween StartTween(engine::Transform& piece) override;
};

// Tweens the container's local scale to (to.x, to.y, 0): the z scale becomes 0.
class ActionScaleXY : public TweenAction<engine::Vec2> {
public:
    ActionScaleXY() : TweenAction({1, 1}) {}

protected:
    engine::Tween StartTween(engine::Transform& piece) override;
};

}  // namespace Trap
