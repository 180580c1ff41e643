// GameLoop: fixed-rate ticks with catch-up in 32-bit floats, time scale, pause, timers and errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/loop/game_loop.h"
#include "framework/core/loop/time_const.h"

using GameEngine::Core::GameLoop;
using GameEngine::Core::PlayerLoop;
using GameEngine::Core::TimeConst;

namespace {

// The delta is the time that each Step(1) advances, so it decides how many intervals fit into a
// frame.
engine::HeadlessRunner::Options Frames(float delta) {
    engine::HeadlessRunner::Options o;
    o.frameDelta = delta;
    return o;
}

// The scene object owns the component, so the returned pointer is valid until that object is
// destroyed.
GameLoop* MakeLoop() { return engine::CreateObject("loop")->AddComponent<GameLoop>(); }

// Counts the ticks of one phase, frame by frame.
struct TickCounter {
    int total = 0;
    explicit TickCounter(PlayerLoop phase) {
        // Make the loop before the counter: without one, Register is ignored and the total stays
        // 0. The callback captures this, so the counter must stay where it is and outlive the
        // frames that are stepped.
        GameLoop::Register(phase, [this] { ++total; });
    }
};

// Ticks of the frame list in each of the given frames.
std::vector<int> TicksPerFrame(engine::HeadlessRunner& runner, TickCounter& counter, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        // The total never resets, so the ticks of one frame are the difference across its step.
        const int before = counter.total;
        runner.Step(1);
        out.push_back(counter.total - before);
    }
    return out;
}

}  // namespace

struct CatchUpCase {
    const char* name;
    float delta;
    std::vector<int> frameTicks;  // also the late-frame list's, which ticks on the same delta
};

class GameLoopCatchUp : public testing::TestWithParam<CatchUpCase> {};

// Frame and late lists share the interval of 1/30 s. A frame adds its delta to the elapsed time,
// and one tick is taken for each whole interval in it; the rest is carried over.
TEST_P(GameLoopCatchUp, TicksPerFrameWithDefaultSettings) {
    const CatchUpCase& c = GetParam();
    engine::HeadlessRunner runner(Frames(c.delta));
    MakeLoop();
    TickCounter frame(PlayerLoop::Frame), late(PlayerLoop::LateFrame);
    std::vector<int> lateTicks;
    for (std::size_t i = 0; i < c.frameTicks.size(); ++i) {
        const int before = late.total;
        runner.Step(1);
        lateTicks.push_back(late.total - before);
    }
    // The frame list is checked by its sum, such as 1 + 1 + 2 = 4, and the late list frame by
    // frame.
    EXPECT_EQ(frame.total, [&] { int n = 0; for (int t : c.frameTicks) n += t; return n; }());
    EXPECT_EQ(lateTicks, c.frameTicks);
}

// 0.2 s holds six intervals. With 0.05 s the first frame ticks once and keeps about 0.0167 s; the
// second reaches 0.0667 s, two intervals on paper, but float rounding leaves it just short, so the
// missing tick falls into the third frame. With 0.02 s the first frame is shorter than an
// interval.
INSTANTIATE_TEST_SUITE_P(
    Deltas, GameLoopCatchUp,
    testing::Values(CatchUpCase{"OneFrameOf200ms", 0.2f, {6}},
                    CatchUpCase{"FramesOf50msCatchUpTheRemainder", 0.05f, {1, 1, 2}},
                    CatchUpCase{"FramesOf20msFirstTickInTheSecondFrame", 0.02f, {0, 1}},
                    // 0.1 holds three intervals in exact arithmetic, but the 32-bit remainder after two
                    // is a hair below the interval.
                    CatchUpCase{"AFirstFrameOf100msTicksTwice", 0.1f, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameLoop, FrameListTicksPerFrameAndKeepsTheRemainder) {
    engine::HeadlessRunner runner(Frames(0.02f));
    GameLoop* loop = MakeLoop();
    TickCounter frame(PlayerLoop::Frame);
    EXPECT_EQ(TicksPerFrame(runner, frame, 2), (std::vector<int>{0, 1}));
    // Two frames give 0.04 s and one tick takes 0.0333 s, so about 0.0067 s must remain. Dropping
    // it would make the loop run slow.
    EXPECT_NEAR(loop->scheduleFrame->elapsed, 0.04f - 1.0f / 30.0f, 1e-6f);
    // deltaTime is the length of the frame, not the tick interval.
    EXPECT_FLOAT_EQ(loop->deltaTime, 0.02f);
    EXPECT_FLOAT_EQ(GameLoop::Time(), 0.04f);
}

TEST(GameLoop, FixedStepListTicksWithThePhysicsStep) {
    engine::HeadlessRunner runner(Frames(0.02f));  // one physics step of 0.02 s per frame
    MakeLoop();
    TickCounter fixed(PlayerLoop::FixedStep);
    runner.Step(3);
    // Each step is worth 1.2 intervals, so every step ticks once and the carried part grows from
    // 0.2 to 0.4 to 0.6, never enough for a second tick.
    EXPECT_EQ(fixed.total, 3);  // 0.06 s of steps hold 3.6 intervals of 1/60 s
}

TEST(GameLoop, TimeScaleTwoTicksEveryListTwiceAsOften) {
    engine::HeadlessRunner runner(Frames(0.06f));  // three physics steps of 0.02 s per frame
    MakeLoop();
    TickCounter frame(PlayerLoop::Frame), late(PlayerLoop::LateFrame), fixed(PlayerLoop::FixedStep);
    std::vector<float> received;
    GameLoop::Instance()->OnChangeTimeScale.Add([&](float f) { received.push_back(f); });

    GameLoop::SetTimeScale(2);
    runner.Step(1);

    EXPECT_EQ(received, std::vector<float>{2.0f});
    EXPECT_FLOAT_EQ(GameLoop::TimeScale(), 2.0f);
    // The interval is divided by the scale, so doubling the scale halves the time between ticks.
    EXPECT_FLOAT_EQ(GameLoop::Instance()->scheduleFrame->finalInterval, (1.0f / 30.0f) / 2.0f);
    // 0.06 s over 1/60 s is 3.6 intervals, hence 3 ticks; at scale 1 it is 1.8, hence 1.
    EXPECT_EQ(frame.total, 3);  // 1 at scale 1
    EXPECT_EQ(late.total, 3);
    // Each step adds 2.4 intervals: 2.4 gives 2 ticks, 0.4 + 2.4 = 2.8 gives 2, and 0.8 + 2.4 =
    // 3.2 gives 3.
    EXPECT_EQ(fixed.total, 7);  // steps of 0.02 s over intervals of 1/120 s: 2 + 2 + 3 (3 at scale 1)
}

TEST(GameLoop, ATickCallbackThatThrowsIsLoggedAndTheTicksGoOn) {
    engine::HeadlessRunner runner(Frames(0.2f));
    MakeLoop();
    int calls = 0;
    GameLoop::Register(PlayerLoop::Frame, [&] {
        // The second of the six ticks in this frame throws. The remaining four must still run in
        // the same frame, so the exception has to be caught around the callback and not around the
        // whole frame.
        if (++calls == 2) throw std::runtime_error("tick failed");
    });
    runner.Step(1);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(runner.log().Count(engine::LogType::Exception, "tick failed"), 1);
}

TEST(GameLoop, ACallbackRegisteredTwiceRunsTwiceAndUnRegisterRemovesOne) {
    engine::HeadlessRunner runner(Frames(0.05f));  // one tick in the first frame
    MakeLoop();
    int calls = 0;
    auto action = [&] { ++calls; };
    GameLoop::Register(PlayerLoop::Frame, action);
    // Registering the same action again creates a separate entry. The returned subscription, not
    // the action, tells UnRegister which one to remove.
    engine::Subscription second = GameLoop::Register(PlayerLoop::Frame, action);
    runner.Step(1);
    EXPECT_EQ(calls, 2);
    GameLoop::UnRegister(PlayerLoop::Frame, second);
    runner.Step(1);
    // The second frame of 0.05 s also ticks once, so a single remaining entry brings the count
    // from 2 to 3.
    EXPECT_EQ(calls, 3);
}

TEST(GameLoop, UnknownPhasesAndAMissingLoopAreIgnored) {
    engine::HeadlessRunner runner(Frames(0.2f));
    int calls = 0;
    // With no loop in the scene, Register returns an empty subscription and the other static calls
    // do nothing.
    EXPECT_FALSE(GameLoop::Register(PlayerLoop::Frame, [&] { ++calls; }));
    GameLoop::SetAction(0, [&] { ++calls; });
    GameLoop::Pause();
    GameLoop::Dispose();
    EXPECT_EQ(GameLoop::Time(), 0.0f);

    MakeLoop();
    // The value 7 matches no phase, so there is no list to add to and the subscription is empty.
    EXPECT_FALSE(GameLoop::Register(static_cast<PlayerLoop>(7), [&] { ++calls; }));
    // Runs the new loop to show that the callback and the timer given before it existed were not
    // kept for later.
    runner.Step(2);
    EXPECT_EQ(calls, 0);
}

TEST(GameLoop, PauseStopsTicksTimersAndTimeAndIsRaisedOnEveryCall) {
    engine::HeadlessRunner runner(Frames(0.2f));
    GameLoop* loop = MakeLoop();
    TickCounter frame(PlayerLoop::Frame);
    std::vector<bool> pauses;
    loop->OnGamePause.Add([&](bool p) { pauses.push_back(p); });
    int fired = 0;
    runner.Step(1);
    // A delay of 0 is due at the next timer update, so the timer would fire in the very next frame
    // if the pause did not hold it back.
    GameLoop::SetAction(0, [&] { ++fired; });

    GameLoop::Pause();
    GameLoop::Pause();
    runner.Step(3);
    // The second Pause() changes nothing but still raises the event, so listeners must cope with
    // repeated values.
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
    EXPECT_EQ(frame.total, 6);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(GameLoop::Time(), 0.2f);
    // While paused, deltaTime keeps the value of the last running frame and does not drop to 0.
    EXPECT_FLOAT_EQ(loop->deltaTime, 0.2f);

    GameLoop::UnPause();
    runner.Step(1);
    EXPECT_EQ(pauses.back(), false);
    EXPECT_GT(frame.total, 6);
    EXPECT_EQ(fired, 1);
}

TEST(GameLoop, ATimerRunsOnceInTheUpdateThatUsesItUp) {
    engine::HeadlessRunner runner(Frames(0.2f));
    MakeLoop();
    runner.Step(1);
    int fired = 0;
    GameLoop::SetAction(0.5f, [&] { ++fired; });
    runner.Step(2);
    EXPECT_EQ(fired, 0);
    // After two frames 0.4 s have passed, which is short of 0.5; the third reaches 0.6 and fires
    // the timer.
    runner.Step(1);  // 0.2 + 0.2 + 0.2 >= 0.5
    EXPECT_EQ(fired, 1);
    runner.Step(3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(GameLoop::Instance()->safeTimer->runnings().empty());
}

TEST(GameLoop, TimersAddedDuringAnUpdateWaitForTheNextTimerUpdate) {
    engine::HeadlessRunner runner(Frames(0.2f));
    MakeLoop();
    std::vector<std::string> order;
    // Due in the first frame, since 0.2 s exceeds 0.1 s. The timer added from inside goes to the
    // queue, which this update no longer reads.
    GameLoop::SetAction(0.1f, [&] {
        order.push_back("first");
        GameLoop::SetAction(0.1f, [&] { order.push_back("from timer"); });
    });
    // Ticks run before the timers in a frame, so a timer added by a tick counts in that same frame.
    engine::Subscription tick = GameLoop::Register(PlayerLoop::Frame, [&] {
        // A frame of 0.2 s makes six ticks, so six of these timers are added before the timer
        // update starts. Together with "first" that gives the 7 entries checked below.
        GameLoop::SetAction(0, [&] { order.push_back("from tick"); });
    });
    runner.Step(1);
    // Without this, the second frame would add six more entries and hide the single one expected.
    GameLoop::UnRegister(PlayerLoop::Frame, tick);
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[0], "first");
    EXPECT_EQ(order[6], "from tick");
    EXPECT_EQ(GameLoop::Instance()->safeTimer->queue().size(), 1u) << "the timer added by a timer waits";

    runner.Step(1);
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order[7], "from timer");
}

TEST(GameLoop, ATimerActionThatThrowsLeavesItAndTheTimersBeforeItToFireAgain) {
    engine::HeadlessRunner runner(Frames(0.2f));
    MakeLoop();
    int before = 0, throwing = 0, after = 0;
    GameLoop::SetAction(0.1f, [&] { ++before; });
    GameLoop::SetAction(0.1f, [&] {
        // Throws on its first run only, so that the second update can complete.
        if (++throwing == 1) throw std::runtime_error("timer failed");
    });
    GameLoop::SetAction(0.1f, [&] { ++after; });

    runner.Step(1);
    EXPECT_EQ(runner.log().Count(engine::LogType::Exception, "timer failed"), 1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(throwing, 1);
    EXPECT_EQ(after, 0) << "the exception leaves the update at once";
    // Finished timers are removed after the whole pass, and the exception skipped that step. All
    // three are therefore still listed, including the one that had already run.
    EXPECT_EQ(GameLoop::Instance()->safeTimer->runnings().size(), 3u);

    runner.Step(1);
    // The first two timers run a second time and the third for the first time: 2 + 2 + 1 = 5, the
    // sum checked after one more frame. An action that must not repeat can't rely on running once
    // if a later one throws.
    EXPECT_EQ(before, 2);
    EXPECT_EQ(throwing, 2);
    EXPECT_EQ(after, 1);
    runner.Step(1);
    EXPECT_EQ(before + throwing + after, 5);
    EXPECT_TRUE(GameLoop::Instance()->safeTimer->runnings().empty());
}

TEST(GameLoop, ANonPositiveIntervalStopsTheListWithOneWarning) {
    engine::HeadlessRunner runner(Frames(0.2f));
    // Must be set before the loop is made, because the lists take their intervals from it.
    // Catching up with an interval of 0 would never use up the elapsed time, so the list has to
    // stop instead.
    TimeConst::timeScale = 0;  // a loop made now gets intervals of 0
    MakeLoop();
    TickCounter frame(PlayerLoop::Frame);
    runner.Step(3);
    EXPECT_EQ(frame.total, 0);
    auto warnings = [&] { return runner.log().Messages(engine::LogType::Warning).size(); };
    // Three frames have run, so a count of 3 means one warning per list and not one per frame.
    EXPECT_EQ(warnings(), 3u) << "one for each of the three lists";

    GameLoop::SetTimeScale(1);
    runner.Step(1);
    // Six ticks are those of this frame alone; the 0.6 s spent stopped were not saved up.
    EXPECT_EQ(frame.total, 6);

    GameLoop::SetTimeScale(-1);
    runner.Step(3);
    EXPECT_EQ(frame.total, 6);
    // A valid interval in between makes the lists ready to warn again, so the negative scale adds
    // three more.
    EXPECT_EQ(warnings(), 6u);
}

TEST(GameLoop, ATimeScaleOfZeroSetAsAChangeStopsTheListWithoutPilingUpTime) {
    engine::HeadlessRunner runner(Frames(0.2f));
    MakeLoop();
    TickCounter frame(PlayerLoop::Frame);
    runner.Step(1);
    ASSERT_EQ(frame.total, 6);

    GameLoop::SetTimeScale(0);  // the intervals become infinite
    runner.Step(50);            // 10 s
    EXPECT_EQ(frame.total, 6);
    EXPECT_EQ(runner.log().Messages(engine::LogType::Warning).size(), 3u) << "one for each of the three lists";

    GameLoop::SetTimeScale(1);
    runner.Step(1);
    // 6 + 6 = 12. Had the 10 s been kept, they would add 300 ticks in a single frame.
    EXPECT_EQ(frame.total, 12) << "the stopped 10 s are not ticked off at once";
}

TEST(GameLoop, DestroyingAnyLoopClearsTheInstance) {
    engine::HeadlessRunner runner(Frames(0.2f));
    GameLoop* older = MakeLoop();
    GameLoop* newer = MakeLoop();
    // The loop made last takes over as the instance.
    EXPECT_EQ(GameLoop::Instance(), newer);
    // The older loop is not the current instance, yet destroying it clears the instance even
    // though the newer loop still exists. Code that uses Instance() must therefore be ready for
    // null.
    engine::Destroy(&older->gameObject());
    runner.Step(1);
    EXPECT_EQ(GameLoop::Instance(), nullptr);

    GameLoop* last = MakeLoop();
    // The reference turns false once the object is destroyed, so it can be tested afterwards, when
    // the raw pointer may no longer be used.
    engine::Ref<engine::SceneObject> object(&last->gameObject());
    GameLoop::Dispose();
    // Dispose() stops the loop and clears the instance at once, but the object lives until the
    // next step, so reading last is still valid here.
    EXPECT_FALSE(last->isRunning);
    EXPECT_EQ(GameLoop::Instance(), nullptr);
    runner.Step(1);
    EXPECT_FALSE(object);
}
