// TweenAction: the shared shape of the move and scale traps: a piece (`container`), a target value,
// a duration and an ease. On invoke it calls the silent move hook and starts one tween, then returns;
// nothing keeps, kills or waits for the tween, and a tween whose piece is destroyed with its level ends
// without touching it.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "gameplay/core/base_action.h"

namespace Trap {

template <class To>
class TweenAction : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content: the piece whose transform is tweened
    To to;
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
    explicit TweenAction(To initial) : to(initial) {}
    void OnInvokeLogic() final;
    // Starts this action's tween of `piece` towards `to` over `duration`.
    virtual engine::Tween StartTween(engine::Transform& piece) = 0;
};

// Made once, in tween_action.cpp, for the target types the traps use.
extern template class TweenAction<float>;
extern template class TweenAction<engine::Vec2>;

}  // namespace Trap
