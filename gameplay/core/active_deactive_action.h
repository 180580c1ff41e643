// ActiveDeActiveAction: shows an object while something is inside a stay zone. With two colliders
// inside, the first one to leave hides it.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "gameplay/core/base_action_stay.h"

namespace Core {

class ActiveDeActiveAction : public BaseActionStay {
public:
    // The object shown while something is in the zone (content).
    engine::Ref<engine::SceneObject> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

    void InvokeEnter() override;
    void InvokeStay() override {}
    void InvokeExit() override;

protected:
    // Warns once when target is not set: the zone then shows nothing.
    void Awake() override;
};

}  // namespace Core
