// The desktop loop: frames at the target frame rate (vertical sync when the platform gives it, a
// sleep to the target rate otherwise) until the game quits, or for a set number of frames with a
// screenshot at the end.
//
// `onStateRequest` runs after the first frame and, for every SIGUSR1 sent to the process, after the
// next frame (the demo writes its state file then), so tests can read the game's state at a moment of
// their choosing. SIGTERM and SIGINT end the loop as closing the window does: after the frame under
// way, with the game told to quit, so the caller still writes what it keeps. The session catches these
// signals from its start (loop_signals.h): one sent while the game loads is answered after the first
// frame.
#pragma once
#include <functional>
#include <string>

#include "engine/platform/desktop/desktop_session.h"

namespace engine::desktop {

struct LoopOptions {
    // > 0: stop after this many frames. With a screenshot path, frames last exactly 1/60 s, and the
    // last frame is written there as a PNG before it would be shown; when the game quits sooner, the
    // frame it quit in is written, with a warning that says so (printed in a quiet run too).
    int frames = 0;
    std::string screenshotPath;
    // > 0: every frame advances the game by exactly this many seconds, whatever the clock says, so a
    // run plays as the headless runner would play it (the pace is still the display's).
    float frameDelta = 0;
    std::function<void()> onStateRequest;
};

// Returns the process's exit status: 0, or 1 when the screenshot could not be written.
int RunLoop(DesktopSession& session, const LoopOptions& options);

}  // namespace engine::desktop
