// InputRecorder: writes down the player's presses of the three hold buttons as an input script, at
// the buttons' OnPointer events, so mouse, touch and keys (which press the buttons through the
// pointer routing) are all caught, in the frame the game saw them. Presses after the attempt's
// finish change nothing and are left out.
//
// When the window loses the focus the level controller lets go of every held button without a
// pointer event (the window may never see those releases): the recorder writes that down as their
// release in that frame, so the recording replays to the same end. The pointer's own release, when it
// comes later, is then no change and is left out, as a press of a button already held is.
//
// Set the references before the component wakes (inside an AwakeBatch).
#pragma once
#include <array>

#include "app/replay/attempt_watch.h"
#include "app/replay/button_events.h"
#include "app/replay/input_script.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Replay {

class InputRecorder : public engine::Component {
public:
    HoldButtons buttons;
    engine::Ref<AttemptWatch> watch;

    const InputScript& script() const { return script_; }

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override { events_.Leave(); }

private:
    // Writes the change, if it is one.
    void Record(Button button, bool down);

    InputScript script_;
    std::array<bool, 3> held_{};  // by Button, as written so far
    ButtonEvents events_;
};

}  // namespace Replay
