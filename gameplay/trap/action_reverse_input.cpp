// ActionReverseInput's logic.
#include "gameplay/trap/action_reverse_input.h"

#include "framework/core/settings/game_utils_settings.h"
#include "gameplay/camera/main_camera_shake.h"
#include "gameplay/core/character.h"

namespace Trap {

// Toggles the flag instead of setting it, so two runs cancel out: false becomes true, then false
// again. Vibration and shake do not depend on finding a character.
void ActionReverseInput::OnInvokeLogic() {
    if (Core::InputController* input = Core::FindCharacterInput()) input->reverseInput = !input->reverseInput;
    GameEngine::GameUtils::VibrateOneShot();
    if (CameraShake* shake = MainCameraShake()) shake->shakeDuration = 0.25f;
}

}  // namespace Trap
