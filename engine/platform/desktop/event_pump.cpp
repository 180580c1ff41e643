// EventPump: the mapping from SDL events to Input and Application reports.
#include "engine/platform/desktop/event_pump.h"

#include <algorithm>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "engine/core/input.h"

namespace engine::desktop {
namespace {

// Returns false for a scancode the game has no use for and leaves out unset, so callers must test
// the result before reading the key. Scancodes name the physical position of a key, so A, D and W
// stay in the same place on other keyboard layouts.
bool KeyOf(SDL_Scancode code, Key& out) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: out = Key::Escape; return true;
        case SDL_SCANCODE_LEFT: out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
        case SDL_SCANCODE_UP: out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: out = Key::Down; return true;
        case SDL_SCANCODE_A: out = Key::A; return true;
        case SDL_SCANCODE_D: out = Key::D; return true;
        case SDL_SCANCODE_W: out = Key::W; return true;
        case SDL_SCANCODE_SPACE: out = Key::Space; return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: out = Key::Enter; return true;
        case SDL_SCANCODE_BACKSPACE: out = Key::Backspace; return true;
        case SDL_SCANCODE_F11: out = Key::F11; return true;
        default: return false;
    }
}

// The stick's dead zone, with hysteresis so a stick resting near the edge does not chatter.
constexpr int kStickPress = 16000, kStickRelease = 8000;

}  // namespace

// Each open controller is closed before the subsystem that owns it shuts down. Pads known only
// from their events have a null handle and are skipped.
EventPump::~EventPump() {
    for (Pad& pad : pads_)
        if (pad.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool EventPump::OpenControllers() {
    // A failed start leaves the flag false, so a later call tries again. After a success further
    // calls start nothing, which keeps one start matched with the one quit in the destructor, as
    // SDL counts them.
    if (!controllersStarted_) controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return controllersStarted_;
}

// Each source keeps its own held flag, and holders_ counts the sources per key. Only the change
// from 0 to 1 queues a press and only the change from 1 to 0 a release. With Left held on the
// keyboard and the d-pad the count is 2; letting go of the keyboard makes it 1 and queues nothing,
// and the d-pad's release makes it 0 and queues the key up.
void EventPump::Hold(Key key, bool& held, bool down) {
    // A source that repeats its state must not count twice, and a release without a press must not
    // take the unsigned count below zero.
    if (held == down) return;
    held = down;
    std::uint8_t& holders = holders_[std::size_t(key)];
    if (down && holders++ == 0) Input::QueueKey(key, true);
    if (!down && --holders == 0) Input::QueueKey(key, false);
}

// Finds the pad by instance id, or adds one with no handle. The reference points into pads_, so it
// holds only until the next pad is added or erased.
EventPump::Pad& EventPump::PadFor(std::int32_t id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return pad;
    pads_.push_back({});
    pads_.back().id = id;
    return pads_.back();
}

void EventPump::ReleasePad(Pad& pad) {
    // The order must match the PadInput enum, since the loop uses one index for both the key and
    // the held flag.
    static constexpr Key kKeys[kPadInputs] = {Key::Left, Key::Right, Key::Left, Key::Right, Key::Up, Key::Escape};
    for (int i = 0; i < kPadInputs; ++i) Hold(kKeys[i], pad.held[i], false);
}

void EventPump::HandleController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; the pad's events then carry its instance id.
            SDL_GameController* handle = SDL_GameControllerOpen(e.cdevice.which);
            if (!handle) break;
            Pad& pad = PadFor(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle)));
            if (pad.handle) SDL_GameControllerClose(handle);  // already open: SDL reports pads once more at start
            else pad.handle = handle;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Unlike the added event, this one carries the instance id, which is what pads_ is
            // searched by.
            const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.cdevice.which; });
            if (it == pads_.end()) break;
            // This has to come before the erase: the held flags vanish with the pad, and holders_
            // would go on counting inputs that nobody can release.
            ReleasePad(*it);
            if (it->handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->handle));
            pads_.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad& pad = PadFor(e.cbutton.which);
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Hold(Key::Left, pad.held[kPadLeft], down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Hold(Key::Right, pad.held[kPadRight], down); break;
                case SDL_CONTROLLER_BUTTON_A: Hold(Key::Up, pad.held[kPadJump], down); break;
                case SDL_CONTROLLER_BUTTON_START: Hold(Key::Escape, pad.held[kPadBack], down); break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Only the left stick's horizontal axis steers; other axes, triggers included, are
            // ignored.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
            Pad& pad = PadFor(e.caxis.which);
            const int v = e.caxis.value;
            // The four tests are independent, so one event can swap directions: a jump from -20000
            // to 20000 releases Left and presses Right. Between the thresholds nothing changes:
            // Left pressed at -16000 is still held at -9000 and let go at -7999.
            if (v <= -kStickPress) Hold(Key::Left, pad.held[kStickLeft], true);
            if (v > -kStickRelease) Hold(Key::Left, pad.held[kStickLeft], false);
            if (v >= kStickPress) Hold(Key::Right, pad.held[kStickRight], true);
            if (v < kStickRelease) Hold(Key::Right, pad.held[kStickRight], false);
            break;
        }
        default: break;
    }
}

void EventPump::SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // The window size is a divisor when mouse positions are scaled, so a size of zero is raised to
    // 1.
    winW_ = float(std::max(1, windowWidth));
    winH_ = float(std::max(1, windowHeight));
    pixW_ = float(std::max(1, pixelWidth));
    pixH_ = float(std::max(1, pixelHeight));
}

bool EventPump::TakeFullscreenRequest() { return std::exchange(fullscreen_, false); }

// Returns the finger's pointer id, or 0 when it has none and allocate is false. Slots are reused
// but never removed, as that would renumber the fingers after them: if pointers 1 and 2 are down
// and 1 lifts, the next finger gets 1 while the other stays 2.
int EventPump::PointerFor(std::int64_t finger, bool allocate) {
    // Slots store the finger id plus one, so that SDL's finger id 0 is not taken for a free slot.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger + 1) return int(i) + 1;
    if (!allocate) return 0;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == 0) {
            fingers_[i] = finger + 1;
            return int(i) + 1;
        }
    }
    fingers_.push_back(finger + 1);
    return int(fingers_.size());
}

void EventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (reportFocusAndPause_) Application::ReportPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (reportFocusAndPause_) Application::ReportPause(false);
            break;
        case SDL_WINDOWEVENT:
            // A new size is a new layout (a phone turned, a page resized): the buttons under the
            // fingers moved, and a browser may drop its touches without a word, so each finger is
            // lifted where it was; a finger still down presses again by touching anew.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) LiftFingers();
            // The finger lifting above comes before this test, so a resize lifts them even when
            // focus and pause reports are off.
            if (!reportFocusAndPause_) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::ReportFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::ReportFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: Application::ReportPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: Application::ReportPause(false); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) break;  // a release without a press (focus click) or a double press
            mouseDown_ = down;
            // SDL measures y down from the top in window units. In a 540 by 960 window with a 1080
            // by 1920 framebuffer, a click at (100, 60) becomes (200, 1800).
            const Vec2 p{float(e.button.x) * pixW_ / winW_, (winH_ - float(e.button.y)) * pixH_ / winH_};
            mouseAt_ = p;
            Input::QueuePointer({0, down ? PointerPhase::Down : PointerPhase::Up, p});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            const Vec2 p{float(e.motion.x) * pixW_ / winW_, (winH_ - float(e.motion.y)) * pixH_ / winH_};
            mouseAt_ = p;
            Input::QueuePointer({0, PointerPhase::Move, p});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = PointerFor(std::int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id == 0) break;  // motion or release of a finger that never went down here
            // SDL gives finger positions as fractions of the window, so only the pixel size
            // matters: y 0.25 of 1920 pixels becomes 1440 from the bottom.
            const Vec2 p{e.tfinger.x * pixW_, (1 - e.tfinger.y) * pixH_};
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            Input::QueuePointer({id, phase, p});
            // Every finger that is down has its last position stored here, which LiftFingers
            // relies on when it indexes fingerAt_ by slot.
            if (fingerAt_.size() < fingers_.size()) fingerAt_.resize(fingers_.size());
            fingerAt_[std::size_t(id - 1)] = p;
            // The slot is freed last, once the release has gone out under its id.
            if (e.type == SDL_FINGERUP) fingers_[std::size_t(id - 1)] = 0;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            Key k;
            if (!KeyOf(e.key.keysym.scancode, k)) break;
            Hold(k, keyboard_[std::size_t(k)], e.type == SDL_KEYDOWN);
            if (k == Key::F11 && e.type == SDL_KEYDOWN) fullscreen_ = true;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: HandleController(e); break;
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        default: break;
    }
}

void EventPump::LiftFingers() {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == 0) continue;
        Input::QueuePointer({int(i) + 1, PointerPhase::Up, fingerAt_[i]});
        fingers_[i] = 0;
    }
}

void EventPump::ReleaseAll() {
    if (mouseDown_) Input::QueuePointer({0, PointerPhase::Up, mouseAt_});
    // With the flag cleared, the real button release, should it still arrive, is dropped by Handle
    // as a release without a press.
    mouseDown_ = false;
    LiftFingers();
    // Going through Hold keeps the counts right: a key that a pad also holds goes up only in the
    // pad loop below.
    for (std::size_t k = 0; k < std::size_t(Key::Count); ++k) Hold(Key(k), keyboard_[k], false);
    for (Pad& pad : pads_) ReleasePad(pad);
}

void EventPump::PumpAll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

}  // namespace engine::desktop
