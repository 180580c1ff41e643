// BaseAction's delayed run.
#include "gameplay/core/base_action.h"

#include "gameplay/sound/game_sound.h"

namespace Core {

// Binding the run to this component matters because Run still uses its members after the delay.
void BaseAction::InvokeAction() { engine::Spawn(Run(), *this); }

engine::Task<> BaseAction::Run() {
    co_await engine::WaitSeconds(delay);
    OnInvokeLogic();
    if (sound) GameSound::PlaySfx(sound);
}

}  // namespace Core
