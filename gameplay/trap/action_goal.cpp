// ActionGoal's run.
#include "gameplay/trap/action_goal.h"

#include "engine/animation/animation_player.h"
#include "gameplay/core/character.h"
#include "gameplay/core/required.h"
#include "gameplay/sound/game_sound.h"
#include "gameplay/trap/game_end.h"

namespace Trap {

// Runs the win as a task bound to this component and reports it only after the wait; an unset
// animator costs a warning and the animation, nothing more.
void ActionGoal::Awake() {
    if (!animator) Core::WarnUnset(*this, "Trap.ActionGoal", "animator", "the goal plays no end animation");
}

void ActionGoal::OnInvokeLogic() { engine::Spawn(Reach(), *this); }

engine::Task<> ActionGoal::Reach() {
    if (Core::InputController* input = Core::FindCharacterInput()) {
        input->lockInput = true;
        input->gameObject().SetActive(false);
    }
    if (animator) animator->Play("Coffin_End");
    GameSound::PlayGoal();
    co_await engine::WaitSeconds(1.5f);
    // The character is still locked and hidden here; nothing in this run restores it.
    FinishAttempt(true, 0.5f, true);
}

}  // namespace Trap
