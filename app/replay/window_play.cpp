// Window play: the session, the recorder and the loop.
#include "app/replay/window_play.h"

#include <algorithm>
#include <cstdlib>

#include "app/game_window.h"
#include "flow/camera_follow.h"
#include "gameplay/camera/main_camera_shake.h"
#include "app/replay/input_recorder.h"
#include "app/replay/level_run.h"
#include "app/replay/level_watch.h"
#include "app/replay/script_feed.h"
#include "app/replay/window_state.h"
#include "engine/content/content_root.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/desktop/desktop_session.h"
#include "engine/platform/preferences_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Replay {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kFramesShownAfterFinish = 60;
constexpr int kErrorLines = 6;
// Top bar canvas units: the lines start this far below the top bar's buttons, and their size.
constexpr float kErrorGap = 24, kErrorSide = 32, kErrorLineHeight = 48, kErrorFontSize = 36;
// The overview's window and the band of the level it always shows (world units).
constexpr int kOverviewWidth = 1920, kOverviewHeight = 540;
constexpr float kOverviewHalfHeight = 6, kOverviewCentreY = 2.5f;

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

// The watch and its error lines, under the top bar's buttons: in the bar's own area, so they follow it
// down when a banner is up and scale with it.
void AddLevelWatch(engine::SceneObject& on, const std::string& path) {
    auto* watch = on.AddComponent<LevelWatch>();
    watch->levelPath = path;
    const engine::Button* home = HostScene::Controller()->btn_home.Get();
    if (!home) return;
    engine::SceneObject* bar = home->gameObject().parent();
    const auto* homeRect = home->GetComponent<engine::RectTransform>();
    // The buttons hang from the bar's top edge: their lower edge, from that edge.
    const float barBottom = homeRect ? homeRect->anchoredPosition.y - homeRect->sizeDelta.y * homeRect->pivot.y : 0;
    for (int i = 0; i < kErrorLines; ++i) {
        engine::SceneObject* o = engine::CreateObject("WatchError", bar);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, barBottom - kErrorGap - float(i) * kErrorLineHeight};
        rect->sizeDelta = {-2 * kErrorSide, kErrorLineHeight};
        auto* text = o->AddComponent<engine::Text>();
        text->fontSize = kErrorFontSize;
        text->color = {0.75f, 0.05f, 0.1f, 1};
        text->alignment = engine::TextAlign::Left;
        text->raycastTarget = false;
        watch->errorLines.push_back(text);
    }
}

// The canvas `o` is drawn on: its topmost ancestor.
engine::SceneObject& RootOf(engine::SceneObject& o) {
    engine::SceneObject* root = &o;
    while (root->parent()) root = root->parent();
    return *root;
}

// The whole level in view: the camera stops following (and shaking, which would put it back where
// the level placed it every frame) and frames the level's solid pieces from wall to wall, and the
// buttons and the top bar are put away.
void FrameWholeLevel(HostScene& host) {
    if (auto* follow = engine::FindFirstActive<CameraFollow>()) follow->SetEnabled(false);
    if (CameraShake* shake = MainCameraShake()) shake->SetEnabled(false);
    std::vector<engine::BoxCollider*> boxes;
    if (engine::SceneObject* level = HostScene::Controller()->LevelObject()) level->GetComponentsInChildren(boxes);
    float left = 0, right = 0;
    bool any = false;
    for (const engine::BoxCollider* b : boxes) {
        if (b->isTrigger()) continue;
        const float x = b->transform().position().x + b->offset().x, half = b->size().x * 0.5f;
        left = any ? std::min(left, x - half) : x - half;
        right = any ? std::max(right, x + half) : x + half;
        any = true;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!any || !camera) return;
    const float aspect = float(kOverviewWidth) / float(kOverviewHeight);
    camera->orthographicSize = std::max(kOverviewHalfHeight, (right - left) / aspect * 0.5f);
    camera->transform().SetPosition({(left + right) * 0.5f, kOverviewCentreY, camera->transform().position().z});
    RootOf(host.button(Button::Left).gameObject()).SetActive(false);
    if (GameController* controller = HostScene::Controller(); controller && controller->btn_home)
        RootOf(controller->btn_home->gameObject()).SetActive(false);
}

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
    o.artDirectory = engine::Content::ArtDirectory().string();
    o.window.offscreen = screenshot;
    if (options.width > 0 && options.height > 0) {
        o.window.width = options.width;
        o.window.height = options.height;
    }
    if (options.overview) {
        o.window.width = kOverviewWidth;
        o.window.height = kOverviewHeight;
    }
    o.window.vsync = !screenshot;
    if (std::string why; !App::OpenGameWindow(session, o, why)) {
        out.error = "no window: " + why;
        return out;
    }
    // A screenshot run is a tool's: the game's own lines (the services starting) stay off the terminal,
    // as in a headless run; alerts still print.
    if (screenshot) engine::Log::SetEcho(false);
    auto run = StartLevelRun(level, out.error, [&session] { session.runtime().Frame(kFrameDelta); });
    if (!run) return out;
    if (options.overview) FrameWholeLevel(run->host);

    InputRecorder* recorder = nullptr;
    {
        engine::AwakeBatch fieldsFirst;
        engine::SceneObject* recorderObject = engine::CreateObject("Recorder");
        recorder = recorderObject->AddComponent<InputRecorder>();
        recorder->buttons = run->host.holdButtons();
        recorder->watch = run->watch;
        if (options.watch)
            AddLevelWatch(*recorderObject, level.path);
        else
            recorderObject->AddComponent<QuitAfterFinish>()->watch = run->watch;
    }
    // A script plays as headless: only its own events move the buttons, so the desktop's focus (another
    // window taking it, which lets go of every held button) is not the game's to see.
    const bool scripted = !options.script.events.empty();
    if (scripted) {
        session.runtime().GetSystem<ScriptFeed>().Play(options.script, run->host, *run->watch);
        session.events().ReportFocusAndPause(false);
    }

    engine::desktop::LoopOptions loop;
    loop.frameDelta = kFrameDelta;
    if (screenshot) {
        loop.frames = options.frames;
        loop.screenshotPath = options.screenshot;
    }
    if (!options.stateFile.empty())
        // The live host, not a copy: --watch swaps its level.
        loop.onStateRequest = [&] { WriteWindowState(options.stateFile, session, run->host); };
    const int status = engine::desktop::RunLoop(session, loop);
    if (scripted) session.runtime().GetSystem<ScriptFeed>().Stop();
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
