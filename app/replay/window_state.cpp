// The window's state file: the scene, the simulated SDKs' screens, the buttons to press, the level
// and the frame as a PNG.
#include "app/replay/window_state.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/time.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/lobby_controller.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace Replay {
namespace {

// "key x y width height", nothing for an object that is absent or not on screen.
void WriteRect(std::FILE* f, const char* key, const engine::SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    const auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->ScreenRect();
    std::fprintf(f, "%s %.1f %.1f %.1f %.1f\n", key, r.x, r.y, r.width, r.height);
}

template <class C>
const engine::SceneObject* ObjectOf(const engine::Ref<C>& ref) {
    const C* c = ref.Get();
    return c ? &c->gameObject() : nullptr;
}

void WriteOverlay(std::FILE* f) {
    engine::TestAdOverlay& overlay = engine::Services::simulators().overlay();
    std::fprintf(f, "full_screen_ad %d\nconsent %d\n", overlay.fullScreenShown() ? 1 : 0,
                 overlay.consentShown() ? 1 : 0);
    if (overlay.fullScreenShown()) std::fprintf(f, "full_screen_kind %s\n", overlay.fullScreenKind().c_str());
    WriteRect(f, "btn_close", overlay.closeButton());
    WriteRect(f, "btn_accept", overlay.acceptButton());
    WriteRect(f, "btn_decline", overlay.declineButton());
    const auto shown = overlay.visiblePlaceholders();
    std::fprintf(f, "placeholders %zu\n", shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect r = shown[i]->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Text* label = shown[i]->GetComponentInChildren<engine::Text>();
        std::fprintf(f, "placeholder_%zu %.1f %.1f %.1f %.1f %s\n", i + 1, r.x, r.y, r.width, r.height,
                     label ? label->text.c_str() : "");
    }
}

void WriteLevel(std::FILE* f, const HostScene& host) {
    const GameController& c = *HostScene::Controller();
    const bool failed = c.wg_Failed && c.wg_Failed->activeInHierarchy();
    std::fprintf(f, "level %d\nrunning %d\nfailed %d\n", GameController::CurrentLevel.get(), c.isRunning ? 1 : 0,
                 failed ? 1 : 0);
    WriteRect(f, "btn_home", ObjectOf(c.btn_home));
    WriteRect(f, "btn_quit", ObjectOf(c.btn_quit));
    WriteRect(f, "txt_level", ObjectOf(c.txt_level));
    if (failed) {
        WriteRect(f, "btn_retry", ObjectOf(c.btn_retry));
        const engine::SceneObject* count = ObjectOf(c.txt_tryCount);
        WriteRect(f, "failed_panel", count ? count->parent() : nullptr);
        WriteRect(f, "txt_tryCount", count);
    }
    const engine::Vec3 p = host.input().transform().position();
    std::fprintf(f, "character %.4f %.4f\n", p.x, p.y);
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec2 s = camera->WorldToScreen({p.x, p.y});
        std::fprintf(f, "character_screen %.1f %.1f\n", s.x, s.y);
    }
    for (const auto& held : host.holdButtons())
        if (const ActionButton* b = held.Get()) WriteRect(f, b->gameObject().name().c_str(), &b->gameObject());
}

}  // namespace

bool WriteWindowState(const std::string& path, engine::desktop::DesktopSession& session, const HostScene& host) {
    engine::art::Image frame;
    session.Capture(frame);
    std::error_code ec;
    const std::string png = path + ".png", pngTmp = png + ".tmp";
    if (!engine::desktop::WritePng(pngTmp, frame)) return false;
    std::filesystem::rename(pngTmp, png, ec);
    if (ec) return false;

    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return false;
    const bool fullscreen = session.window().isFullscreen();
    std::fprintf(f, "frame %lld\nwindow %d %d\nfullscreen %d\n", static_cast<long long>(engine::Time::frameCount()),
                 frame.width, frame.height, fullscreen ? 1 : 0);
    std::fprintf(f, "scene %s\ntime_scale %.2f\n", engine::SceneManager::ActiveScene().name().c_str(),
                 double(engine::Time::timeScale()));
    const auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
    const engine::SceneObject* cover = cutout ? cutout->Overlay() : nullptr;
    std::fprintf(f, "transition %d\n", cover && cover->activeInHierarchy() ? 1 : 0);
    WriteOverlay(f);
    if (const LobbyController* lobby = engine::FindFirstActive<LobbyController>())
        WriteRect(f, "btn_play", ObjectOf(lobby->btn_play));
    if (HostScene::Ready()) WriteLevel(f, host);
    const bool ok = std::fclose(f) == 0;
    std::filesystem::rename(tmp, path, ec);
    return ok && !ec;
}

}  // namespace Replay
