// ScriptFeed: plays an input script in the window, frame for frame as the headless runner does.
//
// Each level frame's events are pressed at the start of that frame (step 1, after the platform's
// events and the window's size are in, before the UI routes the frame's pointers), so a button's
// centre is read on the screen as that frame lays it out: a window resized in between (by the player,
// a window manager at the first frames, F11) still gets its presses on the buttons. The script's
// fingers come before the keys' presses of the same frame. Frame 1's events come with frame 2, as
// headless (the level was made in frame 1).
#pragma once
#include <optional>

#include "app/replay/attempt_watch.h"
#include "app/replay/script_presser.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace Replay {

class ScriptFeed : public engine::System {
public:
    int Order() const override { return -20; }  // before the key binding (-10) and the UI's routing (0)
    void PlatformEvents() override;

    // `script` and `host` must outlive the play; Stop() ends it.
    void Play(const InputScript& script, const HostScene& host, AttemptWatch& watch);
    void Stop();

private:
    std::optional<ScriptPresser> presser_;
    engine::Ref<AttemptWatch> watch_;
};

}  // namespace Replay
