// EventPump: SDL's events turned into the engine's platform reports.
//
//   mouse (left button) and fingers -> Input::QueuePointer: the mouse is pointer 0, each finger gets
//       the lowest free id from 1 while it is down. Mouse events that SDL synthesises from touches
//       (which == SDL_TOUCH_MOUSEID) are dropped, so a tap counts once. Positions become framebuffer
//       pixels with the origin at the lower left. Motion is reported only while pressed.
//   keys -> Input::QueueKey (key repeats dropped); the Android back key reports as Escape.
//   game controllers -> the same keys, so they press the on-screen buttons the keys are bound to:
//       d-pad or left stick left/right -> Left/Right, the south button (A on most pads) -> Up (jump),
//       start -> Escape (back/pause). A key is down while any source holds it (keyboard, d-pad, stick,
//       any pad) and goes up when the last lets go. Pads are opened as they are plugged in; one that is
//       pulled out lets go of everything it held.
//   text -> Input::QueueText
//   a new window size -> every finger lifted where it was (the layout under it changed);
//   focus gained/lost -> Application::ReportFocus; minimised/restored and the app going to the
//       background -> Application::ReportPause; quit -> Application::Quit. A run that must not depend
//       on the desktop (a script replayed in the window, which plays as the headless runner does)
//       turns the focus and pause reports off: the game then stays focused and running, whatever
//       window takes the focus and whenever.
//   F11 -> a fullscreen request the loop carries out (it is queued as a key too).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/input.h"

union SDL_Event;

namespace engine::desktop {

class EventPump {
public:
    EventPump() = default;
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Starts SDL's game controller support, so plugged-in pads report (as SDL_CONTROLLERDEVICEADDED
    // events, also for those already there). False when SDL cannot start it; the keys still work.
    bool OpenControllers();
    // Window size in the desktop's units and the framebuffer's size in pixels, for mapping positions.
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Handles one event; the runtime must exist.
    void Handle(const SDL_Event& e);
    // Handles every pending SDL event.
    void PumpAll();
    // True once per F11 press.
    bool TakeFullscreenRequest();
    // Lets go of everything held: each finger and the mouse button are lifted where they are, each
    // key and pad input goes up. For a page that goes out of sight, whose fingers and keys may be
    // lifted where the page no longer hears it.
    void ReleaseAll();
    // Whether focus and pause changes are reported to the game (they are unless turned off).
    void ReportFocusAndPause(bool report) { reportFocusAndPause_ = report; }

private:
    // What a pad can hold, each reaching one key.
    enum PadInput { kPadLeft, kPadRight, kStickLeft, kStickRight, kPadJump, kPadBack, kPadInputs };
    struct Pad {
        std::int32_t id = -1;      // SDL's joystick instance id
        void* handle = nullptr;    // SDL_GameController, when this pump opened it
        bool held[kPadInputs] = {};
    };

    // One source's hold of `key` changes to `down` (`held` is that source's flag for it).
    void Hold(Key key, bool& held, bool down);
    Pad& PadFor(std::int32_t id);
    void HandleController(const SDL_Event& e);
    void ReleasePad(Pad& pad);

    int PointerFor(std::int64_t finger, bool allocate);
    void LiftFingers();
    float winW_ = 540, winH_ = 960, pixW_ = 540, pixH_ = 960;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::vector<Vec2> fingerAt_;  // by pointer id - 1, where each finger was last
    bool fullscreen_ = false;
    bool reportFocusAndPause_ = true;
    std::vector<std::int64_t> fingers_;  // index + 1 is the pointer id; 0 marks a free id
    bool keyboard_[std::size_t(Key::Count)] = {};
    std::uint8_t holders_[std::size_t(Key::Count)] = {};  // sources holding each key
    std::vector<Pad> pads_;
    bool controllersStarted_ = false;
};

}  // namespace engine::desktop
