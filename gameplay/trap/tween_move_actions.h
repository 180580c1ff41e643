// ActionMoveY and ActionMoveXY: slide a piece of the level to a local position with a tween (a block
// that drops, a floor that slides away). They start the tween and return; nothing keeps, kills or
// waits for it, and a tween whose piece is destroyed with its level ends without touching it.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "gameplay/core/base_action.h"

namespace Trap {

// Tweens the container's local y to `to`.
class ActionMoveY : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content: the piece whose transform moves
    float to = 0;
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

// Tweens the container's local position to (to.x, to.y, 0): the local z becomes 0.
class ActionMoveXY : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content
    engine::Vec2 to{0, 0};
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
