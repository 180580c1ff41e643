// TriggerOnStay: a zone that forwards enter, stay and exit of every collider to its actions, in list
// order. It does not look at what enters: the physics layers decide which colliders meet it.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "gameplay/core/base_action_stay.h"

namespace Core {

class TriggerOnStay : public engine::Component {
public:
    // Content; every entry must be set (an empty or destroyed one is skipped).
    std::vector<engine::Ref<BaseActionStay>> actions;

    template <class V>
    void Fields(V& v) {
        v("actions", actions);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // Warns once, naming every empty entry of actions.
    void Awake() override;
};

}  // namespace Core
