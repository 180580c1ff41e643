// Window play: the session, the key bindings, the recorder and the loop.
#include "app/replay/window_play.h"

#include <cstdlib>

#include "app/game_setup.h"
#include "app/replay/host_keys.h"
#include "app/replay/input_recorder.h"
#include "app/replay/level_run.h"
#include "app/replay/window_state.h"
#include "engine/content/content_root.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/desktop/desktop_session.h"
#include "engine/platform/preferences_store.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/scene/scene_manager.h"

namespace Replay {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kFramesShownAfterFinish = 60;

// Quits the loop a while after the attempt finished, so the player sees how it ended.
class QuitAfterFinish : public engine::Component {
public:
    engine::Ref<AttemptWatch> watch;

protected:
    void Update() override {
        const AttemptWatch* w = watch.Get();
        if (w && w->finished() && ++framesSince_ >= kFramesShownAfterFinish) engine::Application::Quit();
    }

private:
    int framesSince_ = 0;
};

}  // namespace

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"); }

WindowPlay PlayInWindow(const LevelId& level, const WindowOptions& options) {
    WindowPlay out;
    const bool screenshot = !options.screenshot.empty();
    if (!screenshot && !HasDisplay()) {
        out.error = "no display to open a window on (play it with --headless)";
        return out;
    }
    engine::desktop::DesktopSession session;
    engine::desktop::DesktopSession::Options o;
    o.artDirectory = (engine::Content::Root() / "art").string();
    o.window.offscreen = screenshot;
    o.window.vsync = !screenshot;
    if (!session.Open(o)) {
        out.error = "no window: " + session.error();
        return out;
    }
    // A screenshot run is a tool's: the game's own lines (the services starting) stay off the terminal,
    // as in a headless run; alerts still print.
    if (screenshot) engine::Log::SetEcho(false);
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    auto run = StartLevelRun(level, out.error, [&session] { session.runtime().Frame(kFrameDelta); });
    if (!run) return out;
    BindHostKeys(session.runtime().GetSystem<engine::KeyButtonBinding>());

    InputRecorder* recorder = nullptr;
    {
        engine::AwakeBatch fieldsFirst;
        engine::SceneObject* recorderObject = engine::CreateObject("Recorder");
        recorder = recorderObject->AddComponent<InputRecorder>();
        recorder->buttons = run->host.holdButtons();
        recorder->watch = run->watch;
        recorderObject->AddComponent<QuitAfterFinish>()->watch = run->watch;
    }

    engine::desktop::LoopOptions loop;
    loop.frameDelta = kFrameDelta;
    if (screenshot) {
        loop.frames = options.frames;
        loop.screenshotPath = options.screenshot;
    }
    if (!options.stateFile.empty())
        loop.onStateRequest = [&, host = run->host] { WriteWindowState(options.stateFile, session, host); };
    const int status = engine::desktop::RunLoop(session, loop);
    engine::PreferencesStore::Default().Save();
    if (status != 0) {
        out.error = "cannot write the screenshot to '" + options.screenshot + "'";
        return out;
    }
    run->watch->Close();
    out.report = run->watch->report();
    out.recorded = recorder->script();
    return out;
}

}  // namespace Replay
