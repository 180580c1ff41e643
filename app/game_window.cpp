// GameWindow: the session opened, then what every window of the game adds to it.
#include "app/game_window.h"

#include "app/game_setup.h"
#include "app/replay/host_keys.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/ui/key_button_binding.h"

namespace App {

bool OpenGameWindow(engine::desktop::DesktopSession& session, const engine::desktop::DesktopSession::Options& options,
                    std::string& error) {
    if (!session.Open(options)) {
        error = session.error();
        return false;
    }
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    Replay::BindHostKeys(session.runtime().GetSystem<engine::KeyButtonBinding>());
    return true;
}

}  // namespace App
