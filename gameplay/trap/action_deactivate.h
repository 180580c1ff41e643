// ActionDeactivate: hides a piece of the level at once (a floor that vanishes).
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionDeactivate : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> target;  // content

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("target", target);
    }

protected:
    void OnInvokeLogic() override;
};

}  // namespace Trap
