// ActionTeleport: hides the character, moves it to a destination, flies the teleport effect from the
// old place to the new one and shows the character again after `duration`, with the input locked
// meanwhile. The destination's depth is ignored: the character comes back at z 0.
//
// The run is a task bound to this component, so a level destroyed during the wait is never touched.
// It does nothing when no active character exists (for example during another teleport). The held
// buttons keep updating the character's input while it is away and count again once it is back.
// When the attempt ends while the character is away, it stays locked and hidden.
#pragma once
#include "engine/particles/particle_effect.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionTeleport : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> target;  // content: the destination
    // Seconds the character stays hidden.
    float duration = 1;
    engine::Ref<engine::ParticleEffect> vfx_teleport;  // content

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("target", target);
        v("duration", duration);
        v("vfx_teleport", vfx_teleport);
    }

protected:
    // Warns once when vfx_teleport is not set: the teleport then runs without its effect.
    void Awake() override;
    void OnInvokeLogic() override;

private:
    engine::Task<> Teleport();
};

}  // namespace Trap
