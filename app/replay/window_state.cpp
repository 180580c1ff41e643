// The window level run's state file: positions, rectangles and the frame as a PNG.
#include "app/replay/window_state.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/time.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Replay {

bool WriteWindowState(const std::string& path, engine::desktop::DesktopSession& session, const HostScene& host) {
    engine::art::Image frame;
    session.Capture(frame);
    if (!engine::desktop::WritePng(path + ".png", frame)) return false;

    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return false;
    const bool fullscreen = session.window().isFullscreen();
    std::fprintf(f, "frame %lld\nwindow %d %d\nfullscreen %d\n", static_cast<long long>(engine::Time::frameCount()),
                 frame.width, frame.height, fullscreen ? 1 : 0);
    if (!HostScene::Ready()) return std::fclose(f) == 0 && !std::rename(tmp.c_str(), path.c_str());
    const engine::Vec3 p = host.input().transform().position();
    std::fprintf(f, "character %.4f %.4f\n", p.x, p.y);
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec2 s = camera->WorldToScreen({p.x, p.y});
        std::fprintf(f, "character_screen %.1f %.1f\n", s.x, s.y);
    }
    for (const auto& held : host.holdButtons()) {
        const ActionButton* b = held.Get();
        if (!b) continue;
        const auto* rect = b->GetComponent<engine::RectTransform>();
        const engine::Rect r = rect->ScreenRect();
        std::fprintf(f, "%s %.1f %.1f %.1f %.1f\n", b->gameObject().name().c_str(), r.x, r.y, r.width, r.height);
    }
    const bool ok = std::fclose(f) == 0;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return ok && !ec;
}

}  // namespace Replay
