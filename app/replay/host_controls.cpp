// HostControls: the hold buttons' wiring to the level input.
#include "app/replay/host_controls.h"

#include "flow/game_sound.h"
#include "flow/game_utils_settings.h"

namespace Replay {

// Joins the buttons on waking and passes each of their events through Forward to the level input.
// The input is looked up at every event, so it may be set or replaced after the buttons are
// joined.
void HostControls::Awake() {
    events_.Join(buttons, [this](Button button, bool pressed) { Forward(button, pressed); });
}

void HostControls::Start() { GameSound::PlayBgm(); }

void HostControls::Forward(Button button, bool pressed) {
    Core::InputController* in = input.Get();
    // Returning before the vibration keeps a press without a level input silent too.
    if (!in) return;
    GameEngine::GameUtils::VibrateOneShot();
    switch (button) {
        case Button::Left: in->PressLeft(pressed); break;
        case Button::Right: in->PressRight(pressed); break;
        case Button::Jump: in->PressJump(pressed); break;
    }
}

}  // namespace Replay
