// ActionGoal: the goal. Locks the input, hides the character, plays the goal animation ("Coffin_End")
// and the goal cue, and reports the win 1.5 s of game time later. A death reported during that wait
// ends the attempt first, and the late win is then ignored.
//
// The run is a task bound to this component: a level destroyed during the wait never reports.
// Without an active character the animation, the cue and the report still follow.
#pragma once
#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionGoal : public Core::BaseAction {
public:
    // The goal's animation, with a state named "Coffin_End" (content).
    engine::Ref<engine::AnimationPlayer> animator;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("animator", animator);
    }

protected:
    // Warns once when animator is not set: the goal then reports the win without its animation.
    void Awake() override;
    void OnInvokeLogic() override;

private:
    engine::Task<> Reach();
};

}  // namespace Trap
