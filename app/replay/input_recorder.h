// InputRecorder: writes down the player's presses of the three hold buttons as an input script, at
// the buttons' OnPointer events, so mouse, touch and keys (which press the buttons through the
// pointer routing) are all caught, in the frame the game saw them. Presses after the attempt's
// finish change nothing and are left out.
//
// Set the references before the component wakes (inside an AwakeBatch).
#pragma once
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
    void OnDestroy() override { events_.Leave(); }

private:
    InputScript script_;
    ButtonEvents events_;
};

}  // namespace Replay
