// DesktopSession: start-up, the per-frame platform step and read-back.
#include "engine/platform/desktop/desktop_session.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/loop_signals.h"
#include "engine/platform/desktop/quiet_alsa.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/platform/url_opener.h"
#include "engine/render/screen_capture.h"

namespace engine::desktop {

DesktopSession::~DesktopSession() {
    AllowSystemUrlOpener(false);
    ScreenCapture::SetSource(nullptr);
    if (runtime_) {
        runtime_->SendQuit();
        runtime_->GetSystem<RenderSystem>().SetRenderer(nullptr);
        runtime_.reset();
    }
}

bool DesktopSession::Open(const Options& o) {
    QuietAlsa();
    CatchLoopSignals();  // before the window shows: whoever sees it may signal at once
    if (!window_.Open(o.window)) {
        error_ = window_.error();
        return false;
    }
    if (window_.stencilBits() < 8) {
        error_ = fmt::format("the framebuffer has {} stencil bits; masks need 8", window_.stencilBits());
        return false;
    }
    runtime_ = std::make_unique<Runtime>();
    Application::SetUrlOpener(OpenUrl);
    art_.LoadDirectory(o.artDirectory);
    if (!renderer_.Init(art_.atlas(), art_.whiteUV(), o.fontPath)) {
        error_ = "the renderer cannot start (see the log)";
        return false;
    }
    runtime_->GetSystem<RenderSystem>().SetRenderer(&renderer_);
    ScreenCapture::SetSource([this](art::Image& out) { Capture(out); });  // the screen as drawn so far
    if (!o.window.offscreen) {
        events_.OpenControllers();
        AllowSystemUrlOpener(true);  // someone is at the screen to see the store page
    }
    SyncScreen();
    return true;
}

void DesktopSession::SyncScreen() {
    const int w = window_.pixelWidth(), h = window_.pixelHeight();
    events_.SetSurface(window_.width(), window_.height(), w, h);
    if (w == pixelWidth_ && h == pixelHeight_) return;
    pixelWidth_ = w;
    pixelHeight_ = h;
    // 160 dpi is the density the UI's reference sizes assume; scaled on high-DPI windows.
    const float dpi = 160.0f * float(w) / float(std::max(1, window_.width()));
    // A window 540 units wide with 1080 pixels gives 160 * 1080 / 540 = 320 dpi.
    Application::SetScreen(w, h, dpi);
    renderer_.SetViewport(w, h);
}

void DesktopSession::Frame(float realDelta) {
    events_.PumpAll();
    if (events_.TakeFullscreenRequest()) window_.ToggleFullscreen();
    SyncScreen();
    runtime_->Frame(realDelta);
}

void DesktopSession::Capture(art::Image& out) const { ReadFramebuffer(pixelWidth_, pixelHeight_, out); }

}  // namespace engine::desktop
