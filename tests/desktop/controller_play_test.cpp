// A game controller plays a level: synthetic SDL controller events, through the event pump and the
// window's key bindings, press the on-screen buttons and move the character (headless, no pad).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/game_setup.h"
#include "app/replay/host_keys.h"
#include "app/replay/level_run.h"
#include "engine/headless/headless_runner.h"
#include "engine/platform/desktop/event_pump.h"

namespace {

SDL_Event Pad(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    // The pad's id is arbitrary, but press and release must carry the same one to count as the
    // same hold.
    e.cbutton.which = 3;
    e.cbutton.button = Uint8(button);
    return e;
}

struct PadPlay : testing::Test {
    engine::HeadlessRunner runner;
    engine::desktop::EventPump pump;
    // The run can only be made in SetUp, hence the optional. Declared after the runner, it is
    // destroyed before it.
    std::optional<Replay::LevelRun> run;

    void SetUp() override {
        GameSetup::Prepare();
        std::string error;
        // Starting a level takes frames, so the starter is handed a callback that steps this
        // runner. The game is prepared before that, and keys are bound once the run exists.
        run = Replay::StartLevelRun(Replay::ParseLevel("TestLevel/Combined"), error, [&] { runner.Step(1); });
        ASSERT_TRUE(run) << error;
        Replay::BindHostKeys(runner.runtime().GetSystem<engine::KeyButtonBinding>());
        runner.Step(30);  // landed
    }
    float X() const { return run->host.input().transform().position().x; }
    // The button shows its held sprite.
    bool Pressed(Replay::Button b) const {
        // The sprite is compared instead of the input state, so the whole path from pad to key to
        // on-screen button has to work.
        const ActionButton& button = run->host.button(b);
        return button.target->sprite == button.spriteOn;
    }
};

}  // namespace

TEST_F(PadPlay, TheDPadRunsTheCharacterThroughTheOnScreenButtons) {
    const float start = X();
    // Handle only passes the event on; the frames stepped next are what act on it.
    pump.Handle(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    runner.Step(30);
    EXPECT_TRUE(Pressed(Replay::Button::Right)) << "the pad holds the on-screen button";
    EXPECT_GT(X(), start + 0.5f);
    pump.Handle(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    runner.Step(30);
    EXPECT_FALSE(Pressed(Replay::Button::Right));
    // The 30 frames since the release let the character come to rest. The position is taken after
    // them, then compared 10 frames later.
    const float stopped = X();
    runner.Step(10);
    EXPECT_FLOAT_EQ(X(), stopped) << "released: the character stands";

    pump.Handle(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    runner.Step(1);
    EXPECT_TRUE(Pressed(Replay::Button::Jump));
}
