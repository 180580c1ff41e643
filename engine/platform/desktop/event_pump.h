// EventPump: SDL's events turned into the engine's platform reports.
//
//   mouse (left button) and fingers -> Input::QueuePointer: the mouse is pointer 0, each finger gets
//       the lowest free id from 1 while it is down. Mouse events that SDL synthesises from touches
//       (which == SDL_TOUCH_MOUSEID) are dropped, so a tap counts once. Positions become framebuffer
//       pixels with the origin at the lower left. Motion is reported only while pressed.
//   keys -> Input::QueueKey (key repeats dropped); the Android back key reports as Escape.
//   text -> Input::QueueText
//   focus gained/lost -> Application::ReportFocus; minimised/restored and the app going to the
//       background -> Application::ReportPause; quit -> Application::Quit.
//   F11 -> a fullscreen request the loop carries out (it is queued as a key too).
#pragma once
#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine::desktop {

class EventPump {
public:
    // Window size in the desktop's units and the framebuffer's size in pixels, for mapping positions.
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Handles one event; the runtime must exist.
    void Handle(const SDL_Event& e);
    // Handles every pending SDL event.
    void PumpAll();
    // True once per F11 press.
    bool TakeFullscreenRequest();

private:
    int PointerFor(std::int64_t finger, bool allocate);
    float winW_ = 540, winH_ = 960, pixW_ = 540, pixH_ = 960;
    bool mouseDown_ = false;
    bool fullscreen_ = false;
    std::vector<std::int64_t> fingers_;  // index + 1 is the pointer id; 0 marks a free id
};

}  // namespace engine::desktop
