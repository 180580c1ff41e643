// ActionTeleport's run.
#include "gameplay/trap/action_teleport.h"

#include "engine/particles/particle_effect.h"
#include "engine/tween/tween.h"
#include "gameplay/core/character.h"
#include "gameplay/core/required.h"
#include "gameplay/trap/game_end.h"

namespace Trap {

void ActionTeleport::Awake() {
    if (!vfx_teleport) Core::WarnUnset(*this, "Trap.ActionTeleport", "vfx_teleport", "the teleport shows no effect");
}

void ActionTeleport::OnInvokeLogic() { engine::Spawn(Teleport(), *this); }

engine::Task<> ActionTeleport::Teleport() {
    engine::Ref<Core::InputController> input = Core::FindCharacterInput();
    if (!input) co_return;
    // Checked before the lock, so a missing destination never leaves the character locked.
    const engine::Vec3 destination = Core::Required(target, "target").transform().position();
    const engine::Vec3 arrival{destination.x, destination.y, 0};
    input->lockInput = true;
    engine::SceneObject& character = input->gameObject();
    if (vfx_teleport) {
        vfx_teleport->transform().SetPosition(character.transform().position());
        vfx_teleport->Play();
    }
    character.SetActive(false);
    character.transform().SetPosition(arrival);
    if (vfx_teleport) engine::Tween::Move(vfx_teleport->transform(), arrival, duration);
    co_await engine::WaitSeconds(duration);
    // This run is dropped with its level; the character or the effect may still have been removed
    // on their own meanwhile.
    if (vfx_teleport) vfx_teleport->Stop();
    // An attempt that ended meanwhile (a delayed spike, the goal) keeps the character locked and
    // hidden until its level is replaced: showing it would hand a finished attempt back to the player.
    if (!input || !AttemptRunning()) co_return;
    input->lockInput = false;
    input->gameObject().SetActive(true);
}

}  // namespace Trap
