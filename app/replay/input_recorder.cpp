// InputRecorder: one script event per OnPointer.
#include "app/replay/input_recorder.h"

namespace Replay {

void InputRecorder::Awake() {
    script_.events.reserve(1024);
    events_.Join(buttons, [this](Button button, bool down) {
        const AttemptWatch* w = watch.Get();
        if (!w || w->finished()) return;
        script_.events.push_back({w->LevelFrame(), button, down});
    });
}

}  // namespace Replay
