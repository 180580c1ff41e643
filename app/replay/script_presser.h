// ScriptPresser: presses an input script's events on the host's hold buttons, frame by frame, as one
// finger per button would: through the platform's pointer queue and the UI's routing.
//
// Queue(frame) queues the events of level frame `frame`; they are delivered at the start of the next
// frame stepped, so call it just before that frame runs. Press(frame) puts them into the frame under
// way instead, for a caller at step 1 of that frame before the UI routes its pointers: the buttons'
// places are then read on the screen as that frame has it. A "down" for a button already held, or an
// "up" for one not held, is skipped, as a finger cannot press twice. Ask every frame from 1 on, in order.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "app/replay/host_scene.h"
#include "app/replay/input_script.h"
#include "engine/core/input.h"

namespace Replay {

class ScriptPresser {
public:
    ScriptPresser(const InputScript& script, const HostScene& host) : script_(&script), host_(&host) {}
    void Queue(long long frame);
    void Press(long long frame);

private:
    void Take(long long frame, std::vector<engine::PointerEvent>& into);

    const InputScript* script_;
    const HostScene* host_;
    std::array<bool, 3> held_{};
    std::size_t next_ = 0;
};

}  // namespace Replay
