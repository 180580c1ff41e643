// The keys of a level run in the window: left/A, right/D and up/W/space press btn_left, btn_right
// and btn_jump through the pointer routing, as a finger would. Game controllers reach the same keys
// (the event pump maps the d-pad, the left stick and the south button to Left, Right and Up).
#pragma once
#include "engine/ui/key_button_binding.h"

namespace Replay {

void BindHostKeys(engine::KeyButtonBinding& keys);

}  // namespace Replay
