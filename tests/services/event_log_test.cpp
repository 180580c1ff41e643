// The event log: its file, its lines, and byte-identical logs from two headless runs of the same
// profile and inputs.
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../framework/local_http_server.h"
#include "engine/services/simulation/analytics_collector.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Opens in binary mode so no newline is translated, which the byte comparisons and size arithmetic
// in these tests rely on. A file that cannot be opened reads as an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class EventLogTest : public ServiceTest {
protected:
    // A run that touches every SDK, with a consent press and a rewarded close press at fixed frames.
    void Scenario() {
        auto& mediation = Services::mediation();
        Services::analytics().CheckAndFixDependencies([](DependencyStatus) { Services::analytics().LogEvent("ready"); });
        Services::remoteConfig().Fetch(0, [](TaskOutcome) { Services::remoteConfig().Activate({}); });
        // The calls are nested so that mediation is initialised only once the consent update and
        // then the form have both called back; the rewarded part of the run therefore comes after
        // the consent part.
        Services::consent().Update({}, [](const std::optional<FormError>&) {
            Services::consent().LoadAndShowConsentFormIfRequired([](const std::optional<FormError>&) {
                Services::mediation().Init("key");
            });
        });
        // Added before any frame is stepped, so the handler is already in place when a video
        // becomes available. The show is driven by that event and not by a frame number.
        mediation.OnRewardedVideoAvailable.Add([](const MediationAdInfo&) { Services::mediation().ShowRewardedVideo(); });
        auto view = Services::displayAds().CreateBannerView("b", AdSize::Banner(), 0, 0);
        view->LoadAd({});
        Services::attribution().SendEvent("af_start", {});
        run().Step(60);
        // A fatal assertion in a helper returns from the helper only, so after a failure here the
        // calling test still goes on to its own checks.
        ASSERT_NE(sims().AcceptButton(), nullptr);
        run().Tap(*sims().AcceptButton(), 3);
        // The result of the wait is not looked at here. If the close button does not come within
        // the limit, the assertion after the next 30 frames reports it before the pointer is
        // dereferenced.
        run().StepUntil([] { return Services::simulators().CloseButton() != nullptr; }, 600);
        run().Step(30);
        ASSERT_NE(sims().CloseButton(), nullptr);
        run().Tap(*sims().CloseButton(), 3);
        run().Step(120);
    }
};

TEST_F(EventLogTest, TwoRunsWriteTheSameBytes) {
    const char* profile = R"({"consent": {"formRequired": true}, "mediation": {"close": "button", "rewarded": {"length": 1}}})";
    std::string first;
    for (int runIndex = 0; runIndex < 2; ++runIndex) {
        SCOPED_TRACE(runIndex);
        ServiceSetup setup;
        setup.writeFiles = true;
        // Each run gets its own directory, \"0\" and \"1\". The log file is appended to, so with a
        // shared one the second read would hold both runs and could not equal the first.
        setup.dataDirectory = TempDir() / std::to_string(runIndex);
        Start(profile, false, setup);
        Scenario();
        // The file is read while the run is still up, so the comparison with memory also requires
        // that every line has reached the file without waiting for shutdown.
        const std::string text = ReadFile(setup.dataDirectory / "services.jsonl");
        EXPECT_EQ(text, log().Text()) << "the file holds what the memory holds";
        // Two logs that are nearly empty would also be equal, so a minimum size shows that the
        // scenario really produced entries.
        EXPECT_GT(log().entries().size(), 30u);
        if (runIndex == 0) first = text;
        else EXPECT_EQ(text, first);
    }
    // Equal bytes alone would not show how far the scenario got. The reward event comes near its
    // end, so finding it proves that consent, mediation and the video all ran.
    EXPECT_NE(first.find(R"("sdk":"mediation","dir":"event","name":"OnRewardedVideoRewarded")"), std::string::npos);
}

TEST_F(EventLogTest, LinesCarryTimeFrameSdkDirectionNameAndParameters) {
    Start();
    run().Step(2);
    Services::attribution().SendEvent("completed_level_3", {{"k", "v"}});
    const ServiceLogEntry& e = log().entries().back();
    // Parses the serialised line, not the entry's fields, because the line is what ends up in the
    // file. The outer \"name\" is the call, SendEvent, while the event's own name sits inside
    // \"params\".
    const nlohmann::json line = nlohmann::json::parse(e.line);
    EXPECT_EQ(line["frame"], 2);
    EXPECT_DOUBLE_EQ(line["t"].get<double>(), run().runtime().time().unscaledTime);
    EXPECT_EQ(line["sdk"], "attribution");
    EXPECT_EQ(line["dir"], "call");
    EXPECT_EQ(line["name"], "SendEvent");
    EXPECT_EQ(line["params"]["name"], "completed_level_3");
    EXPECT_EQ(line["params"]["values"]["k"], "v");
    EXPECT_EQ(log().Summary().back(), "attribution:call:SendEvent");
}

TEST_F(EventLogTest, EchoPrintsEveryLineToStderr) {
    ServiceSetup setup;
    setup.echoLog = true;
    Start("{}", true, setup);
    // Capturing starts after Start, so lines echoed during start-up are left out. The text must
    // then equal one line plus a newline, which also means Initialize logs exactly one entry.
    testing::internal::CaptureStderr();
    Services::gameAnalytics().Initialize();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, log().entries().back().line + "\n");
}

TEST_F(EventLogTest, AnalyticsAndAttributionReachTheCollectorInBatches) {
    testing_support::LocalHttpServer server;
    std::mutex m;
    std::vector<std::string> bodies;
    server.HandlePost("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        bodies.push_back(req.body);
        res.status = 204;
    });
    ServiceSetup setup;
    setup.analyticsUrl = server.Address() + "/collect";
    Start("{}", true, setup);
    Services::analytics().LogEvent("start_level_1");
    Services::analytics().LogEvent("ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}});
    Services::attribution().SendEvent("completed_level_1", {});
    Services::gameAnalytics().Initialize();  // not forwarded
    // At 60 frames a second this covers the batch interval, and the extra frame carries the run
    // past its end.
    run().Step(int(AnalyticsCollector::kBatchSeconds * 60) + 1);
    // The lock is taken anew for each poll and released between polls, so the handler on the
    // server's thread can get in to add a body.
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        std::lock_guard lock(m);
        return !bodies.empty();
    }));
    std::lock_guard lock(m);
    const nlohmann::json batch = nlohmann::json::parse(bodies[0]);
    // Four calls were made and three entries arrive, so the gameAnalytics one was filtered out.
    // The indexes below also fix the order in the batch as the order of logging.
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0]["params"]["name"], "start_level_1");
    EXPECT_EQ(batch[1]["params"]["parameters"]["value"], 0.5);
    EXPECT_EQ(batch[2]["sdk"], "attribution");
}

TEST_F(EventLogTest, AFailingCollectorOnlyWarns) {
    ServiceSetup setup;
    setup.analyticsUrl = testing_support::RefusingAddress() + "/collect";
    Start("{}", true, setup);
    Services::analytics().LogEvent("start_level_1");
    run().Step(int(AnalyticsCollector::kBatchSeconds * 60) + 1);
    // Only the start of the message is matched, since the text after the colon is the reason for
    // the failure.
    const std::string warning = "Services: the analytics collector at " + setup.analyticsUrl + " did not take a batch: ";
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        for (auto& w : run().log().Messages(LogType::Warning))
            if (w.rfind(warning, 0) == 0) return true;
        return false;
    }));
    Services::analytics().LogEvent("win_level_1");
    EXPECT_EQ(log().entries().back().name, "LogEvent") << "the game goes on";
}

// Every launch appends to services.jsonl: past its cap the file moves aside (replacing the one before)
// and a new one begins, so the two stay bounded over any number of launches, whole lines only.
TEST_F(EventLogTest, TheFileIsRotatedAtItsCapOverManyLaunches) {
    const std::filesystem::path file = TempDir() / "services.jsonl";
    constexpr std::uintmax_t kCap = 8192;
    std::string lastLine;
    // Each launch has its own log object, destroyed before the next one opens the file. The 100
    // launches write 2000 lines, well over 100,000 bytes together, so the 8192-byte cap is passed
    // many times.
    for (int launch = 0; launch < 100; ++launch) {
        ServiceEventLog events;
        ASSERT_TRUE(events.OpenFile(file, kCap));
        for (int i = 0; i < 20; ++i) events.Call("analytics", "LogEvent", {{"name", fmt::format("launch_{}_{}", launch, i)}});
        lastLine = events.entries().back().line;
    }
    const std::filesystem::path older = ServiceEventLog::OlderFile(file);
    EXPECT_EQ(older.filename(), "services.1.jsonl");
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(file), kCap);
    EXPECT_LE(std::filesystem::file_size(older), kCap);
    for (const auto& f : {file, older}) {
        std::istringstream lines(ReadFile(f));
        // An entry cut in two by a rotation would leave a fragment that is not valid JSON, and an
        // empty line would be refused too.
        for (std::string line; std::getline(lines, line);) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    const std::string text = ReadFile(file);
    // The extra 1 is for the final newline: with a last line of 100 bytes, the last 101 bytes of
    // the file are compared. The newest entry must be in the current file, not the older one.
    EXPECT_EQ(text.substr(text.size() - lastLine.size() - 1), lastLine + "\n");
}

// A long session keeps only the recent entries in memory, in blocks, while the file and the counts
// still see every entry, so a reader following the log by recorded() misses none.
TEST_F(EventLogTest, MemoryKeepsTheRecentEntriesAndTheCountsSeeThemAll) {
    const std::filesystem::path file = TempDir() / "services.jsonl";
    ServiceEventLog events;
    ASSERT_TRUE(events.OpenFile(file));
    // Not a multiple of the kept count, so the run ends partway through a block. With K kept
    // entries, 5K + 7 are recorded and at most 2K - 1 may remain, so at least 3K + 8 must have
    // been dropped.
    constexpr std::size_t kTotal = 5 * ServiceEventLog::kKeptEntries + 7;
    std::size_t followed = 0;
    for (std::size_t i = 0; i < kTotal; ++i) {
        events.Call("analytics", "LogEvent", {{"name", fmt::format("e{}", i)}});
        // A position counted over the whole session becomes an index by subtracting what was
        // dropped: with 1000 dropped, entry 1003 is at index 3. Following after every call also
        // checks the mapping right after a block is dropped.
        for (; followed < events.recorded(); ++followed)
            EXPECT_EQ(events.entries()[followed - events.dropped()].params["name"], fmt::format("e{}", followed));
    }
    EXPECT_EQ(events.recorded(), kTotal);
    EXPECT_GE(events.entries().size(), ServiceEventLog::kKeptEntries);
    EXPECT_LT(events.entries().size(), 2 * ServiceEventLog::kKeptEntries);
    EXPECT_EQ(events.entries().back().params["name"], fmt::format("e{}", kTotal - 1));
    std::istringstream lines(ReadFile(file));
    std::size_t written = 0;
    for (std::string line; std::getline(lines, line);) ++written;
    EXPECT_EQ(written, kTotal);
}

// A launch on a data directory whose event log has grown past the cap starts a new one.
TEST_F(EventLogTest, ALaunchOnAFullLogStartsANewOne) {
    ServiceSetup setup;
    setup.writeFiles = true;
    setup.dataDirectory = TempDir();
    // Only the size matters here, so the old log is filled with newlines up to exactly the cap.
    // Finding that same size in services.1.jsonl shows it was moved aside whole.
    const std::string full(ServiceEventLog::kMaxFileBytes, '\n');
    std::ofstream(TempDir() / "services.jsonl", std::ios::binary) << full;
    Start("{}", true, setup);
    Services::gameAnalytics().Initialize();
    EXPECT_EQ(ReadFile(TempDir() / "services.jsonl"), log().Text());
    EXPECT_EQ(std::filesystem::file_size(TempDir() / "services.1.jsonl"), full.size());
}

// A collector on a local server that refuses its first `refusals` batches with 503, then takes them,
// and counts every event name it took.
class Collector {
public:
    explicit Collector(int refusals, int delayMs = 0) : refusalsLeft_(refusals) {
        server.HandlePost("/collect", [this, delayMs](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            // Refused posts count as well, so Posts() is the number of attempts and Taken() holds
            // only what was accepted.
            ++posts_;
            if (refusalsLeft_ > 0) {
                --refusalsLeft_;
                res.status = 503;
                return;
            }
            // Names are counted before the delay, so a batch counts as taken even if its sender
            // stops waiting for the answer. The lock is held through the delay, which makes
            // Taken() and Posts() wait for it to end.
            for (const auto& entry : nlohmann::json::parse(req.body)) ++taken_[entry["params"]["name"].get<std::string>()];
            if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = 204;
        });
    }
    std::string Url() const { return server.Address() + "/collect"; }
    std::map<std::string, int> Taken() {
        std::lock_guard lock(m_);
        return taken_;
    }
    int Posts() {
        std::lock_guard lock(m_);
        return posts_;
    }
    testing_support::LocalHttpServer server;

private:
    std::mutex m_;
    int refusalsLeft_, posts_ = 0;
    std::map<std::string, int> taken_;
};

// Every name maps to 1, so comparing with Taken() catches both kinds of error: a lost event is a
// missing key, and one delivered twice has the count 2.
std::map<std::string, int> TenEvents(int first = 0) {
    std::map<std::string, int> names;
    for (int i = first; i < first + 10; ++i) names["event_" + std::to_string(i)] = 1;
    return names;
}

// A collector that refuses batches for a while gets each of them later, every event exactly once.
TEST_F(EventLogTest, BatchesTheCollectorRefusedAreSentAgainAndNoneTwice) {
    Collector collector(3);
    ServiceSetup setup;
    setup.analyticsUrl = collector.Url();
    Start("{}", true, setup);
    for (int i = 0; i < 10; ++i) {
        Services::analytics().LogEvent("event_" + std::to_string(i));
        run().Step(60);  // an event a second
    }
    // Frames advance game time much faster than a real transfer takes, so each one sleeps briefly.
    // The frame limit ends the wait if events never arrive, and the comparison below then fails.
    for (int frame = 0; frame < 4000 && collector.Taken().size() < 10; ++frame) {
        run().Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // the transfer's own thread
    }
    EXPECT_EQ(collector.Taken(), TenEvents());
    // Three refused posts and at least one accepted make four; how the events are split into
    // batches may add more.
    EXPECT_GE(collector.Posts(), 4);
    EXPECT_EQ(run().log().Count(LogType::Warning, "Services: the analytics collector at " + setup.analyticsUrl +
                                                      " did not take a batch: HTTP status 503; it stays queued"),
              3);
}

// The end of a run posts what is still waiting, within its bound; with the collector gone, the loss
// is one warning.
TEST_F(EventLogTest, TheEndOfARunPostsTheWaitingEntries) {
    Collector collector(0);
    ServiceSetup setup;
    setup.analyticsUrl = collector.Url();
    Start("{}", true, setup);
    for (int i = 0; i < 10; ++i) Services::analytics().LogEvent("event_" + std::to_string(i));
    run().Step(10);  // not yet a batch's time
    EXPECT_TRUE(collector.Taken().empty());
    // Opened just before the shutdown, so it holds only what the shutdown and the second run log.
    engine::LogCapture log;
    // Called by hand to end the run inside the test. The framework calls it once more after the
    // body, so the fixture's TearDown has to tolerate being repeated.
    TearDown();
    EXPECT_EQ(collector.Taken(), TenEvents());
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());

    setup.analyticsUrl = testing_support::RefusingAddress() + "/collect";
    Start("{}", true, setup);
    for (int i = 0; i < 10; ++i) Services::analytics().LogEvent("event_" + std::to_string(i));
    TearDown();
    EXPECT_EQ(log.Count(LogType::Warning, "Services: 10 analytics entries were not delivered to " + setup.analyticsUrl +
                                              " before the run ended"),
              1);
}

// A collector that takes a batch but answers too late may have kept it: it is not posted again.
TEST_F(EventLogTest, ABatchThatWentOutUnansweredIsNotSentAgain) {
    // The answer comes half a second after the exit flush has run out of time, so the run ends
    // with the batch received but unanswered.
    Collector collector(0, int(AnalyticsCollector::kExitFlushSeconds * 1000) + 500);
    ServiceSetup setup;
    setup.analyticsUrl = collector.Url();
    Start("{}", true, setup);
    for (int i = 0; i < 10; ++i) Services::analytics().LogEvent("event_" + std::to_string(i));
    engine::LogCapture log;
    TearDown();
    // Stopped before the counts are read, so no later request can change them.
    collector.server.Stop();
    EXPECT_EQ(collector.Posts(), 1);
    EXPECT_EQ(collector.Taken(), TenEvents());
    // The warning goes by answers, not by arrival: all ten entries are reported as undelivered
    // although the collector took them.
    EXPECT_EQ(log.Count(LogType::Warning, "Services: 10 analytics entries were not delivered to " + setup.analyticsUrl +
                                              " before the run ended"),
              1);
}

}  // namespace
