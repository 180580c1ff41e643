// The page loop: the game's frames driven by the browser's animation frames
// (emscripten_set_main_loop), one frame each, never blocking: the browser draws the canvas when the
// callback returns, so there is no swap and no sleep.
//
// A page that goes out of sight (another tab, the phone's home screen, a locked screen) is told at
// once, not at its next frame, which may never come: every finger, button and key held is let go,
// the game loses focus as a desktop window does, one frame runs so the game hears both, and
// `onHidden` runs (the page saves there). Back in sight, the game gets its focus back.
//
// Paced frames are for the page's driver in tests: the game advances only by the frames granted with
// gremble_grant_frames(n) (from the page's script), each exactly 1/60 s as in the headless runner, so
// events sent between frames land on the frame the driver chose.
#pragma once
#include <functional>

#include "engine/platform/desktop/desktop_session.h"

namespace engine::web {

struct PageLoopOptions {
    bool paced = false;
    std::function<void()> afterFrame;  // after every frame
    std::function<void()> onHidden;    // after the frame that tells the game it lost focus
};

// Starts the loop and returns; the loop then runs from the browser's event loop for the page's life.
void StartPageLoop(desktop::DesktopSession& session, PageLoopOptions options);

}  // namespace engine::web
