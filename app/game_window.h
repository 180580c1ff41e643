// GameWindow: the one way the game's window opens, for the game from its boot and for a level run
// alike: the desktop session, the game's content hookup on its runtime, its art in the atlas, and the
// keys bound to the hold buttons (app/replay/host_keys.h; game controllers reach the same keys).
//
// The binding belongs to the session's runtime and finds its buttons by name at each press, so it
// holds across every scene load: the lobby, a level, its reload after a death or Retry, home and Play
// again. Where no button of that name is on screen (the boot, the lobby) a key does nothing.
#pragma once
#include <string>

#include "engine/platform/desktop/desktop_session.h"

namespace App {

// False, with the reason in `error`, when the window or its renderer cannot start.
bool OpenGameWindow(engine::desktop::DesktopSession& session, const engine::desktop::DesktopSession::Options& options,
                    std::string& error);

}  // namespace App
