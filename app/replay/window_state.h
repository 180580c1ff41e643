// The window level run's state file, for tests that drive the real window: on request the run writes
// what the player sees to FILE, one "key values" line each, and the frame itself to FILE.png.
//
//   frame 123                      the engine frame
//   window 540 960                 the framebuffer's size in pixels
//   fullscreen 0
//   character 1.2500 -3.0000       its world position
//   character_screen 270.0 288.0   the same in pixels from the lower-left corner
//   btn_left 27.0 27.0 120.0 120.0 each button's screen rectangle: x y width height, pixels from the
//   btn_right ...                  lower-left corner
//   btn_jump ...
//
// The file is written under a temporary name and renamed, so a reader never sees half of it.
#pragma once
#include <string>

#include "app/replay/host_scene.h"
#include "engine/platform/desktop/desktop_session.h"

namespace Replay {

bool WriteWindowState(const std::string& path, engine::desktop::DesktopSession& session, const HostScene& host);

}  // namespace Replay
