// Trigger: a hidden zone that starts its actions when a collider enters. One-shot unless
// multipleTrigger is set: the first accepted entry spends it and deactivates its object, and nothing
// re-arms it. A platform trigger (isPlatform) fires only for a collider entering from below its
// origin while not falling.
//
// It does not look at what enters: the physics layers decide which colliders meet it. The actions
// are only started here; each waits its own delay, so they run in parallel. Hides its own sprite
// renderer when created, so the zone is invisible in play.
//
// Spending the zone deactivates its object with everything under it: a template keeps the pieces
// the player sees, and the actions that must go on running, off the zone's object.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "gameplay/core/base_action.h"

namespace Core {

class Trigger : public engine::Component {
public:
    // Fire only for colliders entering from below while not falling (content).
    bool isPlatform = false;
    // Fire on every entry instead of once (content).
    bool multipleTrigger = false;
    // Started in list order; empty or destroyed entries are skipped (content).
    std::vector<engine::Ref<BaseAction>> actions;

    template <class V>
    void Fields(V& v) {
        v("isPlatform", isPlatform);
        v("multipleTrigger", multipleTrigger);
        v("actions", actions);
    }

    // The zone has fired and is spent.
    bool hasTrigger() const { return hasTrigger_; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    bool hasTrigger_ = false;
};

}  // namespace Core
