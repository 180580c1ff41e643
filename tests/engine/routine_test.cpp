// Routines and tasks: waits, ownership, cancellation and errors.
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

// Runs coroutines on a HeadlessRunner, which advances the engine one frame at a time through Step.
// StartRoutine ties a routine to the component it is called on; Spawn starts a task, with or
// without an owner. The tests then change the owner, the clock or a flag between steps and check
// the counters, the log and the scheduler's number of live runs.
struct Host : Component {};

Host* MakeHost() { return CreateObject("host")->AddComponent<Host>(); }

// Counts after each wait, so starting it adds nothing and every frame it lives through adds one.
// The counter must outlive the run, which keeps just the pointer.
Routine CountFrames(int* counter) {
    for (;;) {
        co_await NextFrame();
        ++*counter;
    }
}

Task<> AfterSeconds(float seconds, bool* done) {
    co_await WaitSeconds(seconds);
    *done = true;
}

Task<int> Answer() {
    co_await WaitFrames(2);
    co_return 42;
}

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    bool before = false, after = false;
    // The flags are passed as parameters, which are copied into the coroutine's frame; captures
    // would stay in the lambda object, which may be gone when the run resumes.
    auto r = [](bool* b, bool* a) -> Routine {
        *b = true;
        co_await NextFrame();
        *a = true;
    };
    h->StartRoutine(r(&before, &after));
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    runner.Step(1);
    EXPECT_TRUE(after);
    EXPECT_EQ(runner.runtime().scheduler().LiveRuns(), 0u) << "a finished run is freed";
}

TEST(Routine, StopsForGoodWhenItsObjectIsDeactivated) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    int frames = 0;
    h->StartRoutine(CountFrames(&frames));
    runner.Step(3);
    EXPECT_EQ(frames, 3);
    h->gameObject().SetActive(false);
    runner.Step(2);
    // The object is active again before these frames, so a routine that was merely paused would
    // count on to 5.
    h->gameObject().SetActive(true);
    runner.Step(2);
    EXPECT_EQ(frames, 3) << "reactivation does not bring a stopped routine back";
    EXPECT_EQ(runner.runtime().scheduler().LiveRuns(), 0u);
}

TEST(Routine, DisablingTheComponentAloneKeepsItRunning) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    int frames = 0;
    h->StartRoutine(CountFrames(&frames));
    h->SetEnabled(false);
    runner.Step(2);
    EXPECT_EQ(frames, 2);
}

TEST(Routine, StartingOnAnInactiveObjectDoesNothing) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    h->gameObject().SetActive(false);
    int frames = 0;
    const RoutineHandle handle = h->StartRoutine(CountFrames(&frames));
    runner.Step(2);
    EXPECT_EQ(frames, 0);
    // The handle returned for a refused start names no live run.
    EXPECT_FALSE(runner.runtime().scheduler().IsRunning(handle));
    EXPECT_EQ(runner.log().Messages(LogType::Warning).size(), 1u);
}

TEST(Routine, StopRoutineEndsOnlyThatOne) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    int a = 0, b = 0;
    RoutineHandle ha = h->StartRoutine(CountFrames(&a));
    h->StartRoutine(CountFrames(&b));
    runner.Step(1);
    h->StopRoutine(ha);
    runner.Step(2);
    // It counted the one frame before the stop, while the other counted all three.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST(Task, WhoseOwnerWasDestroyedIsNeverResumed) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    bool done = false;
    Spawn(AfterSeconds(0.1f, &done), *h);
    Destroy(&h->gameObject());
    // Long enough to prove the point: the unbound task below finishes within the same number of
    // steps.
    runner.Step(30);
    EXPECT_FALSE(done);
    EXPECT_EQ(runner.runtime().scheduler().LiveRuns(), 0u);

    // Unbound, the same task runs to its end.
    Spawn(AfterSeconds(0.1f, &done));
    runner.Step(30);
    EXPECT_TRUE(done);
}

TEST(Task, SurvivesDeactivationOfItsOwner) {
    HeadlessRunner runner;
    Host* h = MakeHost();
    bool done = false;
    Spawn(AfterSeconds(0.05f, &done), *h);
    h->gameObject().SetActive(false);
    runner.Step(10);
    EXPECT_TRUE(done);
}

TEST(Task, AwaitsAnotherTaskAndGetsItsValue) {
    HeadlessRunner runner;
    int got = 0;
    // The awaited task waits two frames, and its value reaches the outer task in the same frame in
    // which it ends.
    auto outer = [](int* out) -> Task<> { *out = co_await Answer(); };
    Spawn(outer(&got));
    runner.Step(1);
    EXPECT_EQ(got, 0);
    runner.Step(1);
    EXPECT_EQ(got, 42);
}

TEST(Task, AnEscapingExceptionIsLoggedAndEndsOnlyThatRun) {
    HeadlessRunner runner;
    auto failing = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("trap failed");
    };
    Host* h = MakeHost();
    int frames = 0;
    h->StartRoutine(CountFrames(&frames));
    Spawn(failing());
    runner.Step(3);
    EXPECT_TRUE(runner.log().Contains(LogType::Exception, "trap failed"));
    EXPECT_EQ(frames, 3);
    // The one left is the endless counter; the failed run was freed.
    EXPECT_EQ(runner.runtime().scheduler().LiveRuns(), 1u);
}

TEST(Wait, KindsAndTimeScale) {
    HeadlessRunner runner({.frameDelta = 0.1f});
    bool scaled = false, real = false, until = false, frames = false;
    bool flag = false;
    auto realWait = [](bool* out) -> Task<> {
        co_await WaitRealSeconds(0.25f);
        *out = true;
    };
    auto untilWait = [](bool* f, bool* out) -> Task<> {
        co_await WaitUntil([f] { return *f; });
        *out = true;
    };
    auto frameWait = [](bool* out) -> Task<> {
        co_await WaitFrames(5);
        *out = true;
    };
    // Set before the tasks start, so the scaled wait makes no progress from its first frame.
    Time::SetTimeScale(0);
    Spawn(AfterSeconds(0.25f, &scaled));
    Spawn(realWait(&real));
    Spawn(untilWait(&flag, &until));
    Spawn(frameWait(&frames));
    // Four frames of 0.1 s are 0.4 s of real time, past the 0.25 s wait, but one short of the five
    // frames.
    runner.Step(4);
    EXPECT_FALSE(scaled) << "scaled waits stand still at time scale 0";
    EXPECT_TRUE(real);
    EXPECT_FALSE(frames);
    runner.Step(1);
    EXPECT_TRUE(frames);
    EXPECT_FALSE(until);
    flag = true;
    runner.Step(1);
    EXPECT_TRUE(until);
    Time::SetTimeScale(1);
    // The scaled wait starts from zero here: 0.2 s after two frames is too little, 0.3 s after the
    // third is enough.
    runner.Step(2);
    EXPECT_FALSE(scaled);
    runner.Step(1);
    EXPECT_TRUE(scaled);
}

TEST(Wait, AZeroWaitLastsUntilTheNextFrame) {
    HeadlessRunner runner;
    int loops = 0;
    auto spin = [](int* n) -> Task<> {
        for (;;) {
            ++*n;
            co_await WaitSeconds(0);
        }
    };
    Spawn(spin(&loops));
    runner.Step(3);
    // One pass runs at once in Spawn and one in each of the three steps. Without the wait for a
    // frame the loop would never give control back.
    EXPECT_EQ(loops, 4);
}
