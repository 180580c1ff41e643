// The event pump's mapping from SDL events to engine input, fed with hand-made SDL events (no window).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/headless/headless_runner.h"
#include "engine/platform/desktop/event_pump.h"

using namespace engine;
using engine::desktop::EventPump;

namespace {

// SDL_Event is a union, and motion and button events lay out their fields differently, so the type
// decides which member is filled. Coordinates are SDL's: window units, with y counted down from
// the top. `which` tells a real mouse from one that SDL synthesises from touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not in window
// units as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct Pump : testing::Test {
    HeadlessRunner runner;
    EventPump pump;
    // The window is 540 by 960 units but its framebuffer is twice that each way, so a missing
    // conversion shows up as a wrong position.
    void SetUp() override { pump.SetSurface(540, 960, 1080, 1920); }  // a high-DPI window
    // Steps one frame, which delivers what was handed to the pump, then gives that frame's pointer
    // events. The result is a reference, so read it before stepping again.
    const std::vector<PointerEvent>& Frame() {
        runner.Step(1);
        return Input::PointerEvents();
    }
};

}  // namespace

TEST_F(Pump, MouseBecomesPointerZeroInFramebufferPixelsFromTheLowerLeft) {
    pump.Handle(Mouse(SDL_MOUSEMOTION, 10, 10));  // hover: not a pointer event
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    pump.Handle(Mouse(SDL_MOUSEMOTION, 110, 900));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 900));
    const auto& events = Frame();
    // Four events went in and three come out, since a move with no button held is left out.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // Window (100, 900) doubles to x = 200, and y is flipped before scaling: (960 - 900) × 2 =
    // 120.
    EXPECT_EQ(events[0].screen, (Vec2{200, 120}));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_EQ(events[2].screen, (Vec2{240, 120}));
}

// A tap on a touch screen arrives as a finger and as a synthesised mouse click: it counts once.
TEST_F(Pump, TapArrivingAsFingerAndMouseCountsOnce) {
    pump.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // The click is at the finger's own spot: 0.5 × 540 = 270 and 0.25 × 960 = 240. It is the touch
    // mouse id that marks it as a duplicate.
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    pump.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID));
    const auto& events = Frame();
    ASSERT_EQ(events.size(), 2u);
    // Id 0 belongs to the mouse, so fingers start at 1, whatever number SDL gives them.
    EXPECT_EQ(events[0].pointerId, 1);
    // The fractions scale to the framebuffer with y flipped: 0.5 × 1080 = 540 and (1 - 0.25) ×
    // 1920 = 1440.
    EXPECT_EQ(events[0].screen, (Vec2{540, 1440}));
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
}

TEST_F(Pump, FingersGetTheLowestFreePointerIdAndStrayEventsAreDropped) {
    pump.Handle(Finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f));
    pump.Handle(Finger(SDL_FINGERDOWN, 900, 0.9f, 0.1f));
    pump.Handle(Finger(SDL_FINGERUP, 500, 0.1f, 0.1f));
    pump.Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));     // takes id 1 again
    pump.Handle(Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f));  // never went down: dropped
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 1, 1));              // release with no press: dropped
    const auto& events = Frame();
    // Three presses and one release remain. Finger 500 gets id 1 and finger 900 gets id 2; the
    // release still carries id 1 and frees it, so finger 42 takes 1 and not 3.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_EQ(events[3].pointerId, 1);
    EXPECT_EQ(events[3].phase, PointerPhase::Down);
}

// A page out of sight: whatever is held goes up where it was, once, and the pump starts clean (a
// finger's next touch is a new press on the lowest id).
TEST_F(Pump, ReleaseAllLiftsEveryFingerTheMouseAndEveryKeyWhereTheyWere) {
    pump.Handle(Finger(SDL_FINGERDOWN, 500, 0.1f, 0.25f));
    pump.Handle(Finger(SDL_FINGERDOWN, 900, 0.9f, 0.25f));
    pump.Handle(Finger(SDL_FINGERMOTION, 900, 0.8f, 0.5f));
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Frame();
    ASSERT_TRUE(Input::GetKey(Key::Right));
    pump.ReleaseAll();
    pump.ReleaseAll();  // nothing is held any more: no second release
    const auto& events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].screen, (Vec2{200, 120}));
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[1].screen, (Vec2{108, 1440}));
    EXPECT_EQ(events[2].pointerId, 2);
    EXPECT_EQ(events[2].screen, (Vec2{864, 960}));
    for (const PointerEvent& e : events) EXPECT_EQ(e.phase, PointerPhase::Up);
    EXPECT_TRUE(Input::GetKeyUp(Key::Right));
    EXPECT_FALSE(Input::GetKey(Key::Right));
    pump.Handle(Finger(SDL_FINGERMOTION, 900, 0.5f, 0.5f));  // the lifted finger moving on: dropped
    pump.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    const auto& next = Frame();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].pointerId, 1);
    EXPECT_EQ(next[0].phase, PointerPhase::Down);
}

// A phone turned with a finger on a button: the browser may drop that touch without an end, so a
// new window size lifts every finger where it was; the mouse and the keys stay as they are, and the
// dropped touch's late end is a stray.
TEST_F(Pump, ANewWindowSizeLiftsEveryFingerAndNothingElse) {
    pump.Handle(Finger(SDL_FINGERDOWN, 500, 0.1f, 0.25f));
    pump.Handle(Finger(SDL_FINGERDOWN, 900, 0.9f, 0.25f));
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Frame();
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    pump.Handle(resized);
    pump.Handle(Finger(SDL_FINGERUP, 500, 0.1f, 0.25f));
    const auto& events = Frame();
    ASSERT_EQ(events.size(), 2u);
    for (const PointerEvent& e : events) EXPECT_EQ(e.phase, PointerPhase::Up);
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[0].screen, (Vec2{108, 1440}));
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_TRUE(Input::GetKey(Key::Right));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 900));  // the mouse was still down: its release counts
    const auto& after = Frame();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].pointerId, 0);
}

TEST_F(Pump, KeysReachInputAndRepeatsAreDropped) {
    // Several scancodes have a key of their own, but Escape is reached from two: SDL reports the
    // Back button of Android as SDL_SCANCODE_AC_BACK.
    const struct {
        SDL_Scancode code;
        Key key;
    } table[] = {{SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_RIGHT, Key::Right},
                 {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_W, Key::W},
                 {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape}};
    for (const auto& row : table) {
        pump.Handle(KeyEvent(SDL_KEYDOWN, row.code));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(row.key)) << SDL_GetScancodeName(row.code);
        // The repeat comes in the same frame as the release, and the key must still end that frame
        // as let go.
        pump.Handle(KeyEvent(SDL_KEYDOWN, row.code, true));
        pump.Handle(KeyEvent(SDL_KEYUP, row.code));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(row.key)) << SDL_GetScancodeName(row.code);
        EXPECT_FALSE(Input::GetKey(row.key));
    }
}

TEST_F(Pump, WindowEventsReportFocusPauseQuitAndFullscreen) {
    // One event is reused below with just its window.event changed. Losing focus and being
    // minimised are tracked as separate states.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(e);
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    pump.Handle(e);
    Frame();
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    pump.Handle(e);
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
    Frame();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(pump.TakeFullscreenRequest());
    // Taking the request clears it, so one press of F11 switches the window once and not on every
    // frame that asks.
    EXPECT_FALSE(pump.TakeFullscreenRequest());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Handle(quit);
    // Quit is visible right after Handle, without stepping a frame.
    EXPECT_TRUE(Application::quitRequested());
}

namespace {

// Both pad helpers default to the same pad id, so a test that wants a second pad has to name
// another.
SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(button);
    return e;
}

// The axis runs from -32768 at full left to 32767 at full right, with 0 at rest.
SDL_Event PadStick(Sint16 x, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = x;
    return e;
}

}  // namespace

TEST_F(Pump, ControllerButtonsReachTheKeysOfTheOnScreenButtons) {
    const struct {
        SDL_GameControllerButton button;
        Key key;
    } table[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                 {SDL_CONTROLLER_BUTTON_A, Key::Up},
                 {SDL_CONTROLLER_BUTTON_START, Key::Escape}};
    // Each press and release gets its own frame, because GetKeyDown and GetKeyUp report a change
    // in the current frame. The A button stands for Up, the key that jumps.
    for (const auto& row : table) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(row.button));
        pump.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, row.button));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(row.key));
        pump.Handle(PadButton(SDL_CONTROLLERBUTTONUP, row.button));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(row.key));
    }
}

TEST_F(Pump, TheLeftStickHoldsLeftOrRightPastItsDeadZone) {
    // The steps run in order on one pump, so each starts from the key state the one before left. A
    // push does not count at 5000 but does by 20000, and a held key is kept at 10000 and dropped
    // by 3000.
    const struct {
        Sint16 x;
        bool left, right;
    } steps[] = {
        {-5000, false, false},  // inside the dead zone
        {-20000, true, false},
        {-10000, true, false},  // easing back, not yet released
        {-3000, false, false},
        {32767, false, true},
        {12000, false, true},
        {0, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.x);
        // A single axis value settles both keys: going from one side to the other must let go of
        // the first key without a separate release event.
        pump.Handle(PadStick(s.x));
        Frame();
        EXPECT_EQ(Input::GetKey(Key::Left), s.left);
        EXPECT_EQ(Input::GetKey(Key::Right), s.right);
    }
}

// The keyboard, the d-pad and the stick of two pads are separate holds of one key: it goes up when the
// last lets go, and a pad pulled out lets go of what it held.
TEST_F(Pump, AKeyHeldFromSeveralSourcesGoesUpWhenTheLastLetsGo) {
    // Three sources now hold Right: the keyboard, the d-pad of pad 7 and the stick of pad 8. The
    // key goes down once for all of them.
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    pump.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    pump.Handle(PadStick(30000, 8));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Right));
    pump.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    pump.Handle(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::Right)) << "pad 8's stick still holds it";
    // Two of the three holds have ended, but an early release here would stop a character that the
    // stick is still moving.
    EXPECT_FALSE(Input::GetKeyUp(Key::Right));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the pad's instance id here, the same id its button and axis events
    // carry. That is how the stick's hold is found.
    removed.cdevice.which = 8;
    pump.Handle(removed);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Right)) << "unplugged";
    pump.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));  // an up for a key not held (after a focus change)
    pump.Handle(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    // Neither release matches a hold: Right was let go when pad 8 went, and A was never pressed.
    // Without a hold to end, no key may report going up.
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Right));
    EXPECT_FALSE(Input::GetKeyUp(Key::Up));
}

// Hot-plugging through SDL itself: a virtual pad plugged in is opened from its added event, its d-pad
// holds Right, and pulling it out lets go.
TEST_F(Pump, APadPluggedInPressesAndPulledOutLetsGo) {
    // This comes first because SDL needs its joystick subsystem running before it can attach a
    // virtual device.
    ASSERT_TRUE(pump.OpenControllers()) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Pumping here handles the added event, so the pump has opened the pad before any button is
    // pressed on it.
    pump.PumpAll();
    // The test needs a handle of its own to set the pad's buttons. SDL counts the opens of a
    // joystick, so closing this handle later leaves the pump's open.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // A virtual pad's buttons come in SDL's game controller button order.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
    // Setting a virtual button just stores its state; SDL turns it into an event when it next
    // updates its joysticks, which happens while pumping.
    pump.PumpAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Right));
    SDL_JoystickClose(stick);
    // The button is never set back to released, so it is the removal that has to end the hold.
    SDL_JoystickDetachVirtual(device);
    pump.PumpAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Right)) << "pulled out while held";
}
