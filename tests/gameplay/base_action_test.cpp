// BaseAction runs: the delay in scaled time, the order of parallel runs, the sound after the logic,
// and an exception that ends only its own run.
#include "gameplay/core/base_action.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "note_action.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/sound_setup.h"

using play_test::Journal;
using play_test::Note;

namespace {

// Runs Note actions on a bare runner and judges them by the shared journal, the recorded sounds
// and the exception log. The journal is shared between tests, so the constructor empties it.
struct ActionFixture : ::testing::Test {
    ActionFixture() { Journal().clear(); }
    engine::HeadlessRunner runner;
    testing_support::SoundSetup sounds;
    Note* Make(const std::string& text, float delay) {
        auto* n = engine::CreateObject(text)->AddComponent<Note>();
        n->text = text;
        n->delay = delay;
        return n;
    }
};

}  // namespace

TEST_F(ActionFixture, TheLogicWaitsItsDelayInScaledTime) {
    Note* a = Make("a", 0.5f);
    a->InvokeAction();
    // At 60 frames per second the 0.5 s delay is 30 frames, so 29 stop just short. The 30 frames
    // at scale 0 must add nothing, and two more at scale 1 pass the end.
    runner.Step(29);
    EXPECT_TRUE(Journal().empty());
    engine::Time::SetTimeScale(0);
    runner.Step(30);
    EXPECT_TRUE(Journal().empty());
    engine::Time::SetTimeScale(1);
    runner.Step(2);
    EXPECT_EQ(Journal(), std::vector<std::string>{"a"});
}

TEST_F(ActionFixture, EveryInvocationIsItsOwnRun) {
    Note* a = Make("a", 0.2f);
    a->InvokeAction();
    // Six frames are half of the 12-frame delay, so the second run starts while the first still
    // waits.
    runner.Step(6);
    a->InvokeAction();
    runner.Step(20);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(ActionFixture, TheSoundFollowsTheLogicAndAFailedLogicPlaysNone) {
    Note* ok = Make("ok", 0);
    ok->sound = testing_support::NamedClip("thud");
    Note* bad = Make("bad", 0);
    bad->sound = testing_support::NamedClip("crash");
    bad->fail = true;
    // The failing action is invoked first, so an exception that escaped its run would cost the
    // other one its sound.
    bad->InvokeAction();
    ok->InvokeAction();
    runner.Step(2);
    EXPECT_EQ(sounds.Started("thud"), 1);
    EXPECT_EQ(sounds.Started("crash"), 0);
    EXPECT_EQ(runner.log().Messages(engine::LogType::Exception).size(), 1u);
    Make("silent", 0)->InvokeAction();
    runner.Step(2);
    // Still only the thud: a run without a clip adds no entry.
    EXPECT_EQ(sounds.audio->sounds().size(), 1u);
}

TEST_F(ActionFixture, ARunWhoseActionIsDestroyedDuringItsDelayIsDropped) {
    Note* a = Make("a", 0.5f);
    a->sound = testing_support::NamedClip("thud");
    a->InvokeAction();
    runner.Step(10);
    // Frame 10 of a 30-frame delay; the 60 frames after it go well past the end.
    engine::Destroy(&a->gameObject());
    runner.Step(60);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(sounds.Started("thud"), 0);
}
