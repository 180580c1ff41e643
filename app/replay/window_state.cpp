// The window's state file: the scene, the simulated SDKs' screens, the buttons to press, the level
// and the frame as a PNG.
#include "app/replay/window_state.h"

#include <cstdio>
#include <filesystem>

#include "app/replay/level_watch.h"
#include "engine/core/time.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/ui/pressable.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/lobby_controller.h"
#include "flow/settings/setting_panel.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace Replay {
namespace {

// Forwards to WriteObjectRect, so the helpers here share its rule that an absent or inactive
// object leaves no line.
void WriteRect(std::FILE* f, const char* key, const engine::SceneObject* o) { WriteObjectRect(f, key, o); }

// An empty reference becomes a null object, which WriteRect accepts, so call sites can pass the
// result straight on.
template <class C>
const engine::SceneObject* ObjectOf(const engine::Ref<C>& ref) {
    const C* c = ref.Get();
    return c ? &c->gameObject() : nullptr;
}

// The two flags and the count are printed on every call, so a reader can rely on them;
// full_screen_kind comes only while an ad is up.
void WriteOverlay(std::FILE* f) {
    engine::TestAdOverlay& overlay = engine::Services::simulators().overlay();
    std::fprintf(f, "full_screen_ad %d\nconsent %d\n", overlay.fullScreenShown() ? 1 : 0,
                 overlay.consentShown() ? 1 : 0);
    if (overlay.fullScreenShown()) std::fprintf(f, "full_screen_kind %s\n", overlay.fullScreenKind().c_str());
    const auto shown = overlay.visiblePlaceholders();
    std::fprintf(f, "placeholders %zu\n", shown.size());
    // Keys count from 1, so two placeholders give placeholder_1 and placeholder_2. The label goes
    // last because it may hold spaces: a reader takes four numbers, then the rest of the line.
    // Without a label the line just ends after the height.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect r = shown[i]->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Text* label = shown[i]->GetComponentInChildren<engine::Text>();
        std::fprintf(f, "placeholder_%zu %.1f %.1f %.1f %.1f %s\n", i + 1, r.x, r.y, r.width, r.height,
                     label ? label->text.c_str() : "");
    }
}

// The settings panel's card, while the panel is up.
void WriteSettings(std::FILE* f, const SettingPanel& panel) {
    if (!panel.gameObject().activeInHierarchy()) return;
    // The card is found as the back button's parent, so moving that button under another object
    // changes the rectangle reported here.
    const engine::SceneObject* back = ObjectOf(panel.btn_back);
    WriteRect(f, "settings_panel", back ? back->parent() : nullptr);
}

// Every control a press reaches now, by its object's name: whatever covers a control (a panel, a
// dialog, an ad, the transition) keeps it off the list.
void WritePressable(std::FILE* f) {
    // Names are printed as they stand, so two reachable controls with the same object name give
    // two lines with the same key.
    for (const engine::PressableControl& p : engine::PressableControls())
        std::fprintf(f, "%s %.1f %.1f %.1f %.1f\n", p.control->gameObject().name().c_str(), p.rect.x, p.rect.y,
                     p.rect.width, p.rect.height);
}

// The controller is dereferenced unchecked: call this only once HostScene::Ready() holds, as
// WriteWindowStateLines does.
void WriteLevel(std::FILE* f, const HostScene& host) {
    const GameController& c = *HostScene::Controller();
    const bool failed = c.wg_Failed && c.wg_Failed->activeInHierarchy();
    std::fprintf(f, "level %d\nrunning %d\nfailed %d\n", GameController::CurrentLevel.get(), c.isRunning ? 1 : 0,
                 failed ? 1 : 0);
    WriteRect(f, "txt_level", ObjectOf(c.txt_level));
    if (failed) {
        // The card is taken to be the counter's parent. With no counter both rectangles are left
        // out, though "failed 1" has already been printed.
        const engine::SceneObject* count = ObjectOf(c.txt_tryCount);
        WriteRect(f, "failed_panel", count ? count->parent() : nullptr);
        WriteRect(f, "txt_tryCount", count);
    }
    const engine::Vec3 p = host.input().transform().position();
    std::fprintf(f, "character %.4f %.4f\n", p.x, p.y);
    // The pixel position needs a main camera; without one only the world position is written.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec2 s = camera->WorldToScreen({p.x, p.y});
        std::fprintf(f, "character_screen %.1f %.1f\n", s.x, s.y);
    }
}

// The watch's error lines on screen, top first, each with its text.
void WriteWatchErrors(std::FILE* f, const LevelWatch& watch) {
    // Counts only the lines that are printed, so the keys have no gaps: texts "a", "" and "b" come
    // out as watch_error_1 and watch_error_2.
    int n = 0;
    for (const auto& ref : watch.errorLines) {
        const engine::Text* line = ref.Get();
        if (!line || line->text.empty() || !line->gameObject().activeInHierarchy()) continue;
        // The RectTransform is used unchecked; AddLevelWatch gives one to each line object before
        // it registers the text.
        const engine::Rect r = line->GetComponent<engine::RectTransform>()->ScreenRect();
        std::fprintf(f, "watch_error_%d %.1f %.1f %.1f %.1f %s\n", ++n, r.x, r.y, r.width, r.height, line->text.c_str());
    }
}

}  // namespace

// A missing key is how a reader learns that something is not shown: null, inactive and without a
// RectTransform all end in silence, not in a line of zeros.
void WriteObjectRect(std::FILE* f, const char* key, const engine::SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    const auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->ScreenRect();
    std::fprintf(f, "%s %.1f %.1f %.1f %.1f\n", key, r.x, r.y, r.width, r.height);
}

// The picture is put in place before the text, so a reader who waits for the text file finds its
// picture already there. For path "s" the steps are s.png.tmp to s.png, then s.tmp to s. If the
// picture fails, the function returns false and leaves the text file as it was.
bool WriteWindowState(const std::string& path, engine::desktop::DesktopSession& session, const HostScene& host) {
    engine::art::Image frame;
    session.Capture(frame);
    std::error_code ec;
    const std::string png = path + ".png", pngTmp = png + ".tmp";
    if (!engine::desktop::WritePng(pngTmp, frame)) return false;
    // The error_code overload reports a failed rename through `ec` instead of throwing, so failure
    // reaches the caller as false.
    std::filesystem::rename(pngTmp, png, ec);
    if (ec) return false;

    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return false;
    // The size comes from the captured image, so the "window" line matches the PNG written with
    // it.
    WriteWindowStateLines(f, frame.width, frame.height, session.window().isFullscreen(), host);
    // Closing flushes the text still buffered, so it has to come before the rename, and a write
    // error may show only here.
    const bool ok = std::fclose(f) == 0;
    std::filesystem::rename(tmp, path, ec);
    return ok && !ec;
}

// Takes the size and fullscreen flag as arguments and needs no desktop session, so both
// WriteWindowState and the page's gremble_state can use it. The first lines are written in any
// scene; settings, level and watch lines follow only when their objects exist.
void WriteWindowStateLines(std::FILE* f, int pixelWidth, int pixelHeight, bool fullscreen, const HostScene& host) {
    std::fprintf(f, "frame %lld\nwindow %d %d\nfullscreen %d\n", static_cast<long long>(engine::Time::frameCount()),
                 pixelWidth, pixelHeight, fullscreen ? 1 : 0);
    std::fprintf(f, "scene %s\ntime_scale %.2f\n", engine::SceneManager::ActiveScene().name().c_str(),
                 double(engine::Time::timeScale()));
    // No transition instance, or one without an overlay, counts as "transition 0".
    const auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
    const engine::SceneObject* cover = cutout ? cutout->Overlay() : nullptr;
    std::fprintf(f, "transition %d\n", cover && cover->activeInHierarchy() ? 1 : 0);
    WriteOverlay(f);
    WritePressable(f);
    if (const LobbyController* lobby = engine::FindFirstActive<LobbyController>())
        if (const SettingPanel* settings = lobby->seting_panel.Get()) WriteSettings(f, *settings);
    if (HostScene::Ready()) WriteLevel(f, host);
    if (const LevelWatch* watch = engine::FindFirstActive<LevelWatch>()) WriteWatchErrors(f, *watch);
}

}  // namespace Replay
