// InputRecorder: one script event per change of a button's hold.
#include "app/replay/input_recorder.h"

namespace Replay {

void InputRecorder::Awake() {
    script_.events.reserve(1024);
    events_.Join(buttons, [this](Button button, bool down) { Record(button, down); });
}

void InputRecorder::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    for (Button button : {Button::Left, Button::Right, Button::Jump}) Record(button, false);
}

void InputRecorder::Record(Button button, bool down) {
    const AttemptWatch* w = watch.Get();
    bool& held = held_[std::size_t(button)];
    // A change counts only against what was written before, so each button's events alternate,
    // beginning with a press. Losing the focus with only jump held therefore adds one release, not
    // three, though all the buttons are passed here.
    if (!w || w->finished() || held == down) return;
    held = down;
    script_.events.push_back({w->LevelFrame(), button, down});
}

}  // namespace Replay
