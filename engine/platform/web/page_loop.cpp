// The page loop: the animation-frame callback, the frame grant of paced runs and the visibility
// callback.
#include "engine/platform/web/page_loop.h"

#include <algorithm>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/application.h"

namespace engine::web {
namespace {

constexpr float kPacedDelta = 1.0f / 60.0f;
// A paced run catches up on granted frames many at a time, so a driver's long wait (the boot screen)
// is not bound to the display's rate. Only the last of them is drawn: the browser shows the canvas as
// it stands when the callback returns, so drawing the others would be work nobody sees.
constexpr int kPacedFramesPerTick = 30;

struct Loop {
    desktop::DesktopSession* session = nullptr;
    PageLoopOptions options;
    double lastMs = 0;
    long long granted = 0;
    bool hidden = false;
};

Loop& State() {
    static Loop loop;
    return loop;
}

void RunFrame(float delta, bool drawn = true) {
    Loop& l = State();
    RenderSystem& render = l.session->renderSystem();
    if (!drawn) render.SetRenderer(nullptr);
    l.session->Frame(delta);
    if (!drawn) render.SetRenderer(&l.session->renderer());
    if (l.options.afterFrame) l.options.afterFrame();
}

void Tick(void*) {
    Loop& l = State();
    const double now = emscripten_get_now();
    if (l.options.paced) {
        const long long frames = std::min<long long>(l.granted, kPacedFramesPerTick);
        for (long long i = 0; i < frames; ++i) RunFrame(kPacedDelta, i == frames - 1);
        l.granted -= frames;
    } else {
        RunFrame(l.lastMs > 0 ? float((now - l.lastMs) / 1000.0) : kPacedDelta);
    }
    l.lastMs = now;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Loop& l = State();
    if (bool(e->hidden) == l.hidden) return EM_FALSE;
    l.hidden = e->hidden;
    if (l.hidden) {
        l.session->events().ReleaseAll();
        Application::ReportFocus(false);
        RunFrame(0);
        if (l.options.onHidden) l.options.onHidden();
    } else {
        Application::ReportFocus(true);
        l.lastMs = 0;  // the time out of sight is no frame's time
    }
    return EM_FALSE;
}

// A closing tab: the last moment to save (visibility usually went first).
const char* OnUnload(int, const void*, void*) {
    if (State().options.onHidden) State().options.onHidden();
    return nullptr;  // no "leave this page?" question
}

}  // namespace

void StartPageLoop(desktop::DesktopSession& session, PageLoopOptions options) {
    Loop& l = State();
    l.session = &session;
    l.options = std::move(options);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    // 0 frames a second: the browser's animation frames; no simulated infinite loop (main returns).
    emscripten_set_main_loop_arg(Tick, nullptr, 0, EM_FALSE);
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void gremble_grant_frames(int frames) {
    if (frames > 0) engine::web::State().granted += frames;
}
