// The log's notification: listeners that throw, lines from worker threads, and lines that reach stderr
// in a quiet run.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

struct Heard {
    std::string message;
    LogType type;
    // Judged against the thread that built the Listener, so a Listener has to be constructed on
    // the main thread for this to mean what it says.
    bool onMainThread;
};

// Records what reaches it, and on which thread; leaves the log when it goes.
class Listener {
public:
    Listener() {
        const std::thread::id main = std::this_thread::get_id();
        // The callback keeps a pointer to this object, so the object must stay at one address
        // while subscribed; the destructor ends the subscription before `heard` is destroyed.
        subscription_ = Log::Listen([this, main](const std::string& message, const std::string&, LogType type) {
            heard.push_back({message, type, std::this_thread::get_id() == main});
        });
    }
    ~Listener() { Log::Unlisten(subscription_); }
    std::vector<Heard> heard;

private:
    Subscription subscription_;
};

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LogNotification, AThrowingListenerIsReportedOnStderrAndTheOthersStillRun) {
    HeadlessRunner runner;
    const Subscription thrower = Log::Listen([](const std::string& message, const std::string&, LogType) {
        const std::string own = "the listener logs before it fails";
        // The line logged below comes back to this same listener; without this return it would log
        // again and recurse without end.
        if (message == own) return;
        Log::Info(own);
        throw std::runtime_error("out of cheese");
    });
    // Subscribed after the thrower, so it hears a line only if delivery goes on past the
    // exception.
    Listener after;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Log::Warning("first"));
    EXPECT_NO_THROW(Log::Exception("second"));
    const std::string err = testing::internal::GetCapturedStderr();
    Log::Unlisten(thrower);

    // One throw for each of the two outer lines; the nested line returns before the throw and adds
    // none.
    EXPECT_EQ(Occurrences(err, "out of cheese"), 2) << err;
    std::vector<std::string> heard;
    for (const Heard& h : after.heard) heard.push_back(h.message);
    // The nested line comes first in each pair: the thrower logs it while "first" is still being
    // handed round, and it reaches every listener before "first" gets to this one.
    EXPECT_EQ(heard, (std::vector<std::string>{"the listener logs before it fails", "first",
                                               "the listener logs before it fails", "second"}));
    for (const LogLine& line : runner.log().Lines())
        EXPECT_EQ(line.message.find("out of cheese"), std::string::npos) << "the failure is not logged";
}

TEST(LogNotification, LinesOfWorkerThreadsReachListenersOnTheMainThreadAtTheNextFrame) {
    HeadlessRunner runner;
    Listener listener;
    LogCapture capture;
    std::thread worker([] {
        Log::Info("one");
        Log::Error("two");
    });
    // Joined before anything is checked, so both worker lines have certainly been logged and their
    // absence below shows deferral, not a slow thread.
    worker.join();
    Log::Warning("main");
    ASSERT_EQ(listener.heard.size(), 1u) << "the workers' lines wait for the next frame";
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogType::Warning, "main"}}));

    runner.Step(1);
    // "main" stays at index 0 although it was logged last, since it was delivered at once; the
    // worker lines follow in the order they were logged.
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[1].message, "one");
    EXPECT_EQ(listener.heard[1].type, LogType::Info);
    EXPECT_EQ(listener.heard[2].message, "two");
    EXPECT_EQ(listener.heard[2].type, LogType::Error);
    for (const Heard& h : listener.heard) EXPECT_TRUE(h.onMainThread) << h.message;
    EXPECT_EQ(capture.Lines().size(), 3u);

    runner.Step(1);
    EXPECT_EQ(listener.heard.size(), 3u) << "each line is delivered once";
}

TEST(LogNotification, AnAlertReachesStderrWhileEchoIsOffButNotWhileTheLogIsOff) {
    HeadlessRunner runner;  // echo off, as in a headless run
    testing::internal::CaptureStderr();
    Log::Warning("quiet");
    Log::Alert(LogType::Warning, "saved data problem");
    Log::SetEnabled(false);
    Log::Alert(LogType::Warning, "switched off");
    // The switch is global to the log, so it goes back on before the checks and for later tests.
    Log::SetEnabled(true);
    const std::string err = testing::internal::GetCapturedStderr();
    // Equality with the whole text also proves that neither "quiet" nor "switched off" was
    // printed.
    EXPECT_EQ(err, "warning: saved data problem\n");
    EXPECT_TRUE(runner.log().Contains(LogType::Warning, "saved data problem"));
}

TEST(LogNotification, TheEchoFromWarningsPrintsProblemsOnlyAndTheCaptureStillHearsEveryLine) {
    LogCapture capture;
    Log::SetEchoFrom(LogType::Warning);
    testing::internal::CaptureStderr();
    Log::Info("chatter");
    Log::Warning("low on space");
    Log::Error("cannot save");
    Log::Exception("thrown");
    const std::string quiet = testing::internal::GetCapturedStderr();
    // Lowers the threshold again, so the next info line is echoed; info lines carry no prefix,
    // unlike the other types.
    Log::SetEchoFrom(LogType::Info);
    testing::internal::CaptureStderr();
    Log::Info("chatter again");
    const std::string full = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "warning: low on space\nerror: cannot save\nexception: thrown\n");
    EXPECT_EQ(full, "chatter again\n");
    EXPECT_TRUE(capture.Contains(LogType::Info, "chatter"));
}
