// The game in a browser page (gremble_page: build/web/, tools/web/build.sh). The page's address takes
// the services options of the command line as query parameters:
//   ?services-profile=NAME        a profile of content/services/ by name (no-fill), or a path in the
//                                 page's files (/content/services/no-fill.json)
//   &remote-config-url=URL  &analytics-url=URL  &services-log=1
//   &paced=1                      frames advance only as a driver grants them (engine/platform/web/page_loop.h)
// Saves live in /saves, backed by the browser's storage, which is read before anything else runs.
// A bad parameter stops the page with the reason on it, as a bad option stops the desktop program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/service_options.h"
#include "app/web/page_hooks.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/desktop_session.h"
#include "engine/platform/preferences_store.h"
#include "engine/platform/web/page_loop.h"
#include "engine/platform/web/page_query.h"
#include "engine/platform/web/page_storage.h"
#include "engine/render/art/art_library.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/scene/scene_manager.h"

extern "C" void gremble_notice(const char* text);

namespace {

constexpr const char* kContent = "/content";
constexpr const char* kSaves = "/saves";
constexpr const char* kFont = "/fonts/DejaVuSans-Bold.ttf";

void Stop(const std::string& why) {
    std::fprintf(stderr, "gremble: %s\n", why.c_str());
    gremble_notice(("The game cannot start: " + why).c_str());
}

// The query's services parameters as the command line's options; a profile named without a path is
// one of the content's profiles.
bool ServicesFromQuery(std::string& error) {
    std::vector<std::string> words;
    for (const char* name : {"services-profile", "remote-config-url", "analytics-url"}) {
        auto value = engine::web::QueryParameter(name);
        if (!value) continue;
        if (std::string(name) == "services-profile" && value->find('/') == std::string::npos) {
            if (!value->ends_with(".json")) *value += ".json";
            *value = std::string(kContent) + "/services/" + *value;
        }
        words.push_back(std::string("--") + name);
        words.push_back(*value);
    }
    if (auto log = engine::web::QueryParameter("services-log"); log && *log != "0") words.push_back("--services-log");
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());
    const auto options = App::ParseCommandLine(args, error);
    return options && ServiceOptions::Apply(*options, error);
}

void Start(bool /*persistent: PageStorage says so itself when it is not*/) {
    engine::PreferencesStore::SetDataDirectory(kSaves);
    engine::PreferencesStore::SetSavedHook(engine::web::PersistFolder);
    if (std::string why; !ServicesFromQuery(why)) return Stop(why);

    static engine::desktop::DesktopSession session;  // lives as long as the page
    engine::desktop::DesktopSession::Options o;
    o.artDirectory = std::string(kContent) + "/art";
    o.fontPath = kFont;
    if (!session.Open(o)) return Stop("no canvas: " + session.error());
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    engine::SceneManager::LoadScene("BootScene");

    engine::web::PageLoopOptions loop;
    const auto paced = engine::web::QueryParameter("paced");
    loop.paced = paced && *paced != "0";
    loop.afterFrame = PageHooks::Observe;
    loop.onHidden = [] { engine::PreferencesStore::Default().Save(); };
    engine::web::StartPageLoop(session, std::move(loop));
}

}  // namespace

int main() {
    setenv("GREMBLE_CONTENT_DIR", kContent, 1);
    engine::web::MountPersistentFolder(kSaves, Start);
    return 0;
}
