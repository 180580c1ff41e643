// Pressable controls: the interface's controls a player can press at this moment, found as a press
// finds them, for tools that drive the game from outside (the window's state file).
//
// A control is listed when it is an active and interactable Selectable (a button, a toggle, a text
// field...) with a rectangle, and a press at its rectangle's centre reaches it: nothing drawn over it
// takes the press there (a panel, a dialog, an ad, the transition's cover) and no mask clips it away.
// A control hidden behind another one, or switched off, is not listed. Creation order.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Selectable;

struct PressableControl {
    const Selectable* control;
    Rect rect;  // screen pixels, origin lower left
};

std::vector<PressableControl> PressableControls();

}  // namespace engine
