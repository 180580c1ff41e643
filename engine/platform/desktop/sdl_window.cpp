// SdlWindow: SDL2 video start-up, the GL context and the fullscreen switch.
#include "engine/platform/desktop/sdl_window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/platform/desktop/gl.h"
#include "engine/platform/desktop/window_manager.h"

namespace engine::desktop {

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "WebGL 2 (OpenGL ES 3.0)";
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

// The video drivers the desktop names: Wayland and/or X11. Empty when SDL_VIDEODRIVER chooses, or
// nothing is named (SDL then tries its own list). Gotcha: left to itself, SDL falls back to its
// offscreen driver when the named display cannot be opened, and the game would run unseen.
std::string NamedDrivers() {
    if (std::getenv("SDL_VIDEODRIVER")) return {};
    std::string drivers;
    if (std::getenv("WAYLAND_DISPLAY")) drivers = "wayland";
    if (std::getenv("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

std::string DisplayName() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    std::string out;
    if (w) out = std::string("WAYLAND_DISPLAY=") + w;
    if (x) out += (out.empty() ? "" : ", ") + std::string("DISPLAY=") + x;
    return out;
}

}  // namespace

bool SdlWindow::Open(const Options& o) {
    if (o.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string drivers = o.offscreen ? std::string() : NamedDrivers();
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    // Mouse events synthesised from touches carry SDL_TOUCH_MOUSEID and are dropped by the event pump;
    // touches synthesised from the mouse would double every click, so they are switched off.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = drivers.empty() ? std::string("SDL video: ") + SDL_GetError()
                                 : "cannot open the display (" + DisplayName() + "): " + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
#ifdef __EMSCRIPTEN__
    // OpenGL ES 3.0, which a page's canvas gives as WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error_ = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string(kContextName) + " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__  // a page draws at the browser's animation frames (engine/platform/web/page_loop.h)
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
#endif
    // The default framebuffer's stencil attachment, as the core profile reports it.
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    stencilBits_ = bits;
    return true;
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlWindow::ToggleFullscreen() {
    if (!fullscreen_) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        fullscreen_ = true;
        coversDisplay_ = !HasWindowManager(window_);
        if (!coversDisplay_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    fullscreen_ = false;
    if (coversDisplay_)
        SDL_SetWindowBordered(window_, SDL_TRUE);
    else
        SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::desktop
