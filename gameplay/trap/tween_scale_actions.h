// ActionScaleX, ActionScaleY and ActionScaleXY: grow or shrink a piece of the level with a tween (a
// column that stretches). They start the tween and return; a tween whose piece is destroyed with its
// level ends without touching it.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "gameplay/core/base_action.h"

namespace Trap {

// Tweens the container's local x scale to `to`.
class ActionScaleX : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content
    float to = 1;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("container", container);
        v("to", to);
        v("duration", duration);
        v("ease", ease);
    }

protected:
    void OnInvokeLogic() override;
};

// Tweens the container's local y scale to `to`.
class ActionScaleY : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content
    float to = 1;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("container", container);
        v("to", to);
        v("duration", duration);
        v("ease", ease);
    }

protected:
    void OnInvokeLogic() override;
};

// Tweens the container's local scale to (to.x, to.y, 0): the z scale becomes 0.
class ActionScaleXY : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content
    engine::Vec2 to{1, 1};
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("container", container);
        v("to", to);
        v("duration", duration);
        v("ease", ease);
    }

protected:
    void OnInvokeLogic() override;
};

}  // namespace Trap
