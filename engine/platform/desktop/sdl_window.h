// SdlWindow: the game's window and its OpenGL 3.3 core context (8 stencil bits), through SDL2.
//
// Portrait 540 × 960 by default, resizable, high-DPI aware, titled "Gremble Trap". ToggleFullscreen
// switches to the desktop's resolution and back to the window's size and place before. With
// `offscreen` the window is made by SDL's offscreen driver (no display needed; SDL_VIDEODRIVER is set
// to "offscreen" before SDL starts), which renders the same way, so screenshots and tests need no X
// server.
//
// A window opens on the display the desktop names (WAYLAND_DISPLAY, DISPLAY) unless SDL_VIDEODRIVER
// picks a driver: a named display that cannot be opened fails Open at once, with the display's name
// in the error, rather than SDL falling back to a window nobody sees.
//
// Gotcha: only one window may exist per process (SDL's video subsystem is started and stopped with it).
#pragma once
#include <string>

struct SDL_Window;

namespace engine::desktop {

class SdlWindow {
public:
    struct Options {
        int width = 540, height = 960;
        bool offscreen = false;
        bool vsync = true;
        std::string title = "Gremble Trap";
    };
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with the reason in error(), when SDL or the GL context cannot start.
    bool Open(const Options& options);
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    // Drawable size in pixels (larger than the window's size on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    // Window size in the desktop's units, as mouse coordinates are reported.
    int width() const;
    int height() const;
    int stencilBits() const { return stencilBits_; }

    // Desktop fullscreen, or with no window manager to do it (window_manager.h), a borderless window
    // covering the display; the second call gives back the window's size and place.
    void ToggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    void Swap();
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int stencilBits_ = 0;
    bool fullscreen_ = false;
    bool coversDisplay_ = false;  // fullscreen without a window manager: a borderless window as big as the display
    int windowedWidth_ = 0, windowedHeight_ = 0, windowedX_ = 0, windowedY_ = 0;  // before fullscreen
    bool sdlStarted_ = false;
    std::string error_;
};

}  // namespace engine::desktop
