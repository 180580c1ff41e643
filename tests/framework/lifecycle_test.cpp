// ApplicationHandler's listener lists, and ELog's coloured, time-stamped lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/lifecycle/application_handler.h"
#include "framework/core/lifecycle/elog.h"
#include "framework/core/lifecycle/record.h"

using GameEngine::Core::Extension::ApplicationHandler;
using GameEngine::Core::Extension::ExceptionInfo;

namespace {

// Makes a hub on an object of its own. The tests feed it from outside, through the log, reported
// pauses, queued keys and the runner's shutdown, and count what its listeners receive. Most of
// these events need a frame before they arrive, so a Step usually stands between the cause and the
// check. The cases at the end use no hub: they check the text and the clock values that the
// logging helpers produce.
ApplicationHandler* MakeHub() { return engine::CreateObject("hub")->AddComponent<ApplicationHandler>(); }

// Collects what one listener hears. The listener keeps a pointer to this object, so it must not be
// moved after Join and must outlive the last exception that the hub delivers.
struct Caught {
    std::vector<std::string> conditions, stackTraces;
    void Join(ApplicationHandler& hub) {
        hub.ListenException([this](const ExceptionInfo& e) {
            conditions.push_back(e.condition);
            stackTraces.push_back(e.stackTrace);
        });
    }
};

}  // namespace

TEST(ApplicationHandler, CreationKeepsTheAppRunningInTheBackgroundAndPersists) {
    engine::HeadlessRunner runner;
    // Logging is switched off first, so finding it on below shows that the creation of the hub
    // turned it on.
    engine::Log::SetEnabled(false);
    ApplicationHandler* hub = MakeHub();
    EXPECT_EQ(ApplicationHandler::Instance(), hub);
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_EQ(&hub->gameObject().scene(), &engine::SceneManager::PersistentScene());
}

TEST(ApplicationHandler, LoggedExceptionsReachListenersOnlyWhenEnabled) {
    engine::HeadlessRunner runner;
    ApplicationHandler* hub = MakeHub();
    Caught first, second;
    first.Join(*hub);
    second.Join(*hub);

    // Logged while both listeners are already joined, so only the switch can be what holds it
    // back.
    engine::Log::Exception("before", "at Before()");
    EXPECT_TRUE(first.conditions.empty()) << "catching is off by default";

    // Of the four lines that follow, only the one logged as an exception may pass; an error is not
    // enough. Both listeners get it, with the stack text unchanged.
    hub->EnableCatchException(true);
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    engine::Log::Info("a line");
    engine::Log::Exception("boom", "at Boom()\nat Main()");
    EXPECT_EQ(first.conditions, std::vector<std::string>{"boom"});
    EXPECT_EQ(first.stackTraces, std::vector<std::string>{"at Boom()\nat Main()"});
    EXPECT_EQ(second.conditions, std::vector<std::string>{"boom"});

    hub->EnableCatchException(false);
    engine::Log::Exception("after");
    EXPECT_EQ(first.conditions.size(), 1u);
}

TEST(ApplicationHandler, AnExceptionIsDeliveredOnceAfterTheHubIsReEnabled) {
    engine::HeadlessRunner runner;
    ApplicationHandler* hub = MakeHub();
    hub->EnableCatchException(true);
    Caught caught;
    caught.Join(*hub);
    // If enabling subscribed to the log again without first dropping the old subscription, the
    // single exception below would arrive twice.
    hub->SetEnabled(false);
    hub->SetEnabled(true);
    engine::Log::Exception("once");
    EXPECT_EQ(caught.conditions.size(), 1u);
}

// A worker thread's exception waits for the next frame and is then delivered on the main thread.
TEST(ApplicationHandler, AnExceptionLoggedOnAnotherThreadArrivesOnTheMainThreadAtTheNextFrame) {
    engine::HeadlessRunner runner;
    ApplicationHandler* hub = MakeHub();
    hub->EnableCatchException(true);
    std::vector<std::thread::id> threads;
    hub->ListenException([&](const ExceptionInfo& e) {
        // Counts only the worker's exception, so no other one can blur the result.
        if (e.condition == "from a worker") threads.push_back(std::this_thread::get_id());
    });
    // The join ends the worker before the list is read, so there is no race on it. The list is
    // still empty at that point, so the exception was queued and not delivered on the worker's
    // thread.
    std::thread([] { engine::Log::Exception("from a worker", "at Work()"); }).join();
    EXPECT_TRUE(threads.empty()) << "not inside the worker's call";
    runner.Step(1);
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    // A second frame must bring nothing more: the queue was emptied when the first one delivered
    // it.
    runner.Step(1);
    EXPECT_EQ(threads.size(), 1u);
}

TEST(ApplicationHandler, ADestroyedHubNoLongerListensToTheLog) {
    engine::HeadlessRunner runner;
    ApplicationHandler* older = MakeHub();
    // With catching on, this hub really is subscribed to the log, so its destruction has something
    // to undo.
    older->EnableCatchException(true);
    MakeHub();
    engine::Destroy(&older->gameObject());
    // The destruction is carried out in the frame, not inside Destroy.
    runner.Step(1);
    EXPECT_EQ(ApplicationHandler::Instance(), nullptr) << "destroying any hub clears the instance";
    engine::Log::Exception("after destruction");  // must not reach the freed hub
}

TEST(ApplicationHandler, AThrowingExceptionListenerDoesNotEndTheGame) {
    engine::HeadlessRunner runner;
    struct Failing : engine::Component {
        void Update() override { throw std::runtime_error("update failed"); }
    };
    // Shows that other components still get their Update in the frames where Failing throws.
    struct Counting : engine::Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    ApplicationHandler* hub = MakeHub();
    hub->EnableCatchException(true);
    // Fails while handling the first failure, so two errors are under way in each frame.
    hub->ListenException([](const ExceptionInfo&) { throw std::logic_error("listener failed"); });
    engine::CreateObject("failing")->AddComponent<Failing>();
    auto* counting = engine::CreateObject("counting")->AddComponent<Counting>();

    // The listener's failure is reported on stderr, so the capture has to start before the frames
    // run.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(runner.Step(3));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(counting->updates, 3) << "every frame went on past the failing Update";
    // One exception for each of the three frames: a component that throws is not switched off
    // after its first failure.
    EXPECT_EQ(runner.log().Count(engine::LogType::Exception, "update failed"), 3);
    EXPECT_NE(err.find("listener failed"), std::string::npos) << err;
    // Logging the listener's failure as an exception would hand it back to the same failing
    // listener, and so on without end.
    for (const engine::LogLine& line : runner.log().Lines())
        EXPECT_EQ(line.message.find("listener failed"), std::string::npos) << "reported on stderr, not logged";
}

TEST(ApplicationHandler, BackgroundAndBackRunPauseThenResumeOnce) {
    engine::HeadlessRunner runner;
    ApplicationHandler* hub = MakeHub();
    std::vector<std::string> calls;
    hub->ListenOnPause([&] { calls.push_back("pause"); });
    hub->ListenToResume([&] { calls.push_back("resume"); });
    EXPECT_FALSE(hub->ListenToResume(nullptr)) << "a missing action is ignored";
    engine::Application::ReportPause(true);
    // A frame after each report keeps the pause and the resume apart, so their order can be
    // checked.
    runner.Step(1);
    engine::Application::ReportPause(false);
    runner.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    // The list holds its do-nothing entry from the start. The null action added nothing, so one
    // real listener makes 2.
    EXPECT_EQ(hub->onResume.Count(), 2u) << "the do-nothing entry and one listener";
}

TEST(ApplicationHandler, TheBackKeyRunsOncePerPress) {
    engine::HeadlessRunner runner;
    ApplicationHandler* hub = MakeHub();
    int backs = 0;
    hub->ListenOnBack([&] { ++backs; });
    engine::Input::QueueKey(engine::Key::Escape, true);
    // Five frames with the key down count as one press; the listener runs on the change from up to
    // down.
    runner.Step(5);  // held
    EXPECT_EQ(backs, 1);
    engine::Input::QueueKey(engine::Key::Escape, false);
    // The release needs a frame of its own, or the hub would not see the key go up and the next
    // press would not be new.
    runner.Step(1);
    engine::Input::QueueKey(engine::Key::Escape, true);
    runner.Step(1);
    EXPECT_EQ(backs, 2);
}

TEST(ApplicationHandler, QuitRunsOnQuitAndLeavingRemovesOneRegistration) {
    ApplicationHandler* hub = nullptr;
    // Lives outside the block because the listener still writes to it while the runner is being
    // destroyed.
    int quits = 0;
    {
        engine::HeadlessRunner runner;
        hub = MakeHub();
        auto quit = [&] { ++quits; };
        hub->ListenOnQuit(quit);
        // The same action is registered twice, and the subscription says which entry to remove.
        // Taking this one away leaves the first, so the quit runs it 2 - 1 = 1 time.
        engine::Subscription again = hub->ListenOnQuit(quit);
        hub->UnListenOnQuit(again);
    }  // the runner sends the quit notification as it shuts down
    EXPECT_EQ(quits, 1);
}

// One colour and the six hex digits expected for it. The name becomes part of the test's name, so
// it must be unique and made of letters and digits.
struct ELogCase {
    const char* name;
    engine::Color color;
    const char* tag;
};

class ELogColour : public testing::TestWithParam<ELogCase> {};

TEST_P(ELogColour, WritesTheTagOfTheTruncatedBytes) {
    engine::HeadlessRunner::Options o;
    // A quarter of a second is exact in binary, so 14 frames add up to exactly 3.5 and the time
    // prints without stray digits.
    o.frameDelta = 0.25f;
    engine::HeadlessRunner runner(o);
    runner.Step(14);  // game time 3.5 s
    GE::Logging::ELog::Log("hello", GetParam().color);
    const auto lines = runner.log().Messages(engine::LogType::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("<color=#") + GetParam().tag + ">ELog => [3.5]: hello</color>");
}

// Each channel is multiplied by 255, cut to a whole number and reduced to its low byte, with no
// clamping. So 0.5 gives 127.5, cut to 127 or 7F; 2 gives 510, which is 1FE in hex and keeps FE;
// -0.5 gives -127, whose low byte is 256 - 127 = 129, or 81.
INSTANTIATE_TEST_SUITE_P(
    Colours, ELogColour,
    testing::Values(ELogCase{"PureGreen", {0, 1, 0, 1}, "00FF00"},
                    ELogCase{"HalfTruncatesTo7F", {1, 0.5f, 0, 1}, "FF7F00"},
                    ELogCase{"AlphaIsUnused", {0, 0, 1, 0}, "0000FF"},
                    ELogCase{"AboveOneKeepsTheLowByte", {2, 0, 0, 1}, "FE0000"},
                    ELogCase{"NegativeKeepsTheLowByte", {-0.5f, 0, 0, 1}, "810000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock after a number of equal frames, and the rounded time expected from it.
struct RecordCase {
    const char* name;
    float delta;
    int frames;
    float expected;
};

class RecordTime : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTime, RoundsTheGameClockToThreeDecimals) {
    engine::HeadlessRunner::Options o;
    o.frameDelta = GetParam().delta;
    engine::HeadlessRunner runner(o);
    runner.Step(GetParam().frames);
    // Compares floats exactly, so the rounded time must be the very float nearest to the
    // three-decimal number. The unrounded clock is printed on failure.
    EXPECT_EQ(GE::Logging::Record::Time(), GetParam().expected) << engine::Time::time();
}

// A sixtieth of a second is 16.67 ms and rounds up to 17; a third is 333.3 ms and rounds down to
// 333. With no frame run the clock is still 0, whatever the frame length. Rounding halves upward
// would give 0.063 in the last case.
INSTANTIATE_TEST_SUITE_P(Clock, RecordTime,
                         testing::Values(RecordCase{"BeforeAnyFrame", 0.1f, 0, 0.0f},
                                         RecordCase{"OneSixtieth", 1.0f / 60.0f, 1, 0.017f},
                                         RecordCase{"OneThird", 1.0f / 3.0f, 1, 0.333f},
                                         // exactly 62.5 ms, whose half goes to the even 62
                                         RecordCase{"HalfGoesToEven", 0.0625f, 1, 0.062f}),
                         [](const auto& info) { return std::string(info.param.name); });
