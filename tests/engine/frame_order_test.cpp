// The frame's order of callbacks and the fixed-step count for a given frame delta.
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class FrameProbe : public Recorder {
public:
    Routine Watch() {
        for (;;) {
            co_await NextFrame();
            Journal().push_back("routine");
            co_await WaitEndOfFrame();
            Journal().push_back("endOfFrame");
        }
    }

protected:
    void Start() override {
        Recorder::Start();
        StartRoutine(Watch());
    }
};

}  // namespace

TEST(FrameOrder, CallbacksFollowTheDocumentedOrder) {
    HeadlessRunner runner({.frameDelta = 0.05f});
    Journal().clear();
    SceneObject* o = CreateObject("probe");
    o->AddComponent<FrameProbe>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"})) << "woken at creation";

    Journal().clear();
    runner.Step(1);  // 0.05 s: two fixed steps; the routine waits for the next frame
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.FixedUpdate", "r.Update",
                                                   "r.LateUpdate"}));
    Journal().clear();
    runner.Step(1);  // 0.10 s: three more fixed steps, five in all
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.FixedUpdate", "r.FixedUpdate", "r.FixedUpdate", "r.Update",
                                                   "routine", "r.LateUpdate", "endOfFrame"}));
}

TEST(FrameOrder, FixedStepsPerFrameDelta) {
    struct Case {
        float delta;
        int frames;
        int fixedSteps;
    };
    const Case cases[] = {
        {1.0f / 60, 60, 50},  // one second of frames at 60 fps
        {0.02f, 10, 10},      // one step a frame, no step lost to rounding
        {0.05f, 4, 10},       // 2, 3, 2, 3
        {0.01f, 10, 5},       // a step every other frame
        {1.0f, 2, 33},        // a frame's delta is capped at 1/3 s: 16 then 17
    };
    for (const Case& c : cases) {
        HeadlessRunner runner({.frameDelta = c.delta});
        class Counter : public Component {
        public:
            int steps = 0;
            void FixedUpdate() override { ++steps; }
        };
        Counter* counter = CreateObject("counter")->AddComponent<Counter>();
        runner.Step(c.frames);
        EXPECT_EQ(counter->steps, c.fixedSteps) << "delta " << c.delta << " over " << c.frames << " frames";
    }
}

TEST(FrameOrder, TimeScaleScalesTimeButNotRealTime) {
    HeadlessRunner runner({.frameDelta = 0.1f});
    Time::SetTimeScale(0.5f);
    runner.Step(10);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 10);
    Time::SetTimeScale(0);
    runner.Step(3);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::fixedTime(), 0.5f, 1e-5);
}

TEST(FrameOrder, AComponentAddedLaterStartsBeforeItsFirstUpdate) {
    HeadlessRunner runner;
    runner.Step(3);
    Journal().clear();
    struct Late : Recorder {
        Late() { tag = "late"; }
    };
    class Adder : public Component {
    public:
        void Update() override {
            if (!added) CreateObject("late")->AddComponent<Late>();
            added = true;
        }
        bool added = false;
    };
    CreateObject("adder")->AddComponent<Adder>();
    runner.Step(2);
    // Made during frame 1's Update: woken at once, started and updated from the next frame on.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate",
                                                   "late.Update", "late.LateUpdate"}));
}

TEST(FrameOrder, StartSeesTheFramesClockWhetherOrNotTheFrameHasAFixedStep) {
    struct Clock {
        float time = -1, deltaTime = -1;
        bool inFixedStep = true;
        static Clock Now() { return {Time::time(), Time::deltaTime(), Time::inFixedTimeStep()}; }
    };
    struct Probe : Component {
        Clock atStart, atUpdate;
        void Start() override { atStart = Clock::Now(); }
        void Update() override {
            if (atUpdate.time < 0) atUpdate = Clock::Now();
        }
    };
    // A first frame of 0.05 s runs fixed steps at 0.02 and 0.04 before Start; one of 0.01 s runs none.
    for (float delta : {0.05f, 0.01f}) {
        SCOPED_TRACE(delta);
        HeadlessRunner runner({.frameDelta = delta});
        auto* probe = CreateObject("probe")->AddComponent<Probe>();
        runner.Step(1);
        EXPECT_FLOAT_EQ(probe->atStart.time, delta);
        EXPECT_FLOAT_EQ(probe->atStart.time, probe->atUpdate.time);
        EXPECT_FLOAT_EQ(probe->atStart.deltaTime, delta);
        EXPECT_FALSE(probe->atStart.inFixedStep);
    }
}
