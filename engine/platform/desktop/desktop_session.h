// DesktopSession: everything a desktop run needs, made in the right order and torn down in reverse:
// the window and GL context, the engine runtime, the generated art atlas, the GL renderer attached to
// the render system, and the event pump (with game controllers, for a window on a display). Opening
// one catches the loop's signals first (loop_signals.h).
//
// The desktop loop, the screenshot mode, the render benchmark and the desktop tests all drive one of
// these. Only one may exist at a time (one Runtime, one SDL window).
#pragma once
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/desktop/event_pump.h"
#include "engine/platform/desktop/gl_renderer.h"
#include "engine/platform/desktop/sdl_window.h"
#include "engine/render/art/art_library.h"
#include "engine/render/render_system.h"

namespace engine::desktop {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class DesktopSession {
public:
    struct Options {
        SdlWindow::Options window;
        std::string artDirectory;  // content/art
        std::string fontPath = kDefaultFont;
    };
    DesktopSession() = default;
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // False, with the reason in error(), when the window or the renderer cannot start.
    bool Open(const Options& options);
    const std::string& error() const { return error_; }

    // Platform events (SDL's queue), the screen size kept up to date, then one engine frame, which
    // draws into the back buffer.
    void Frame(float realDelta);
    // The frame just drawn, top row first.
    void Capture(art::Image& out) const;
    void Present() { window_.Swap(); }

    Runtime& runtime() { return *runtime_; }
    SdlWindow& window() { return window_; }
    EventPump& events() { return events_; }
    GlRenderer& renderer() { return renderer_; }
    RenderSystem& renderSystem() { return runtime_->GetSystem<RenderSystem>(); }
    const art::ArtLibrary& art() const { return art_; }

private:
    void SyncScreen();

    // Declared first, destroyed last: everything below needs the GL context.
    SdlWindow window_;
    std::unique_ptr<Runtime> runtime_;
    art::ArtLibrary art_;
    GlRenderer renderer_;
    EventPump events_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::string error_;
};

}  // namespace engine::desktop
