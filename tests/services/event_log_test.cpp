// The event log: its file, its lines, and byte-identical logs from two headless runs of the same
// profile and inputs.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../framework/local_http_server.h"
#include "engine/services/simulation/analytics_collector.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Follows the service log through its outputs: the file on disk, the parsed JSON of a single line,
// the echo on stderr and the batches posted to a collector. ReadFile opens in binary mode so that
// the comparison sees the exact bytes. Scenario drives the SDKs through nested callbacks and
// presses buttons after set frame counts or once a button exists, which lets two runs with the
// same profile be compared byte for byte. The collector tests use a local server or a refused
// address and poll for the outcome.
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
        // The callbacks form a chain: the consent update loads the form, and the end of the form
        // starts mediation. The Accept press further down is therefore what lets a rewarded video
        // load.
        Services::consent().Update({}, [](const std::optional<FormError>&) {
            Services::consent().LoadAndShowConsentFormIfRequired([](const std::optional<FormError>&) {
                Services::mediation().Init("key");
            });
        });
        // Subscribed before any frame runs, so the video is shown as soon as it is available, with
        // no test step of its own.
        mediation.OnRewardedVideoAvailable.Add([](const MediationAdInfo&) { Services::mediation().ShowRewardedVideo(); });
        auto view = Services::displayAds().CreateBannerView("b", AdSize::Banner(), 0, 0);
        view->LoadAd({});
        Services::attribution().SendEvent("af_start", {});
        run().Step(60);
        ASSERT_NE(sims().AcceptButton(), nullptr);
        run().Tap(*sims().AcceptButton(), 3);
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
        // Each run gets its own directory, 0 or 1, so the second cannot add to the first one's
        // file.
        setup.dataDirectory = TempDir() / std::to_string(runIndex);
        Start(profile, false, setup);
        Scenario();
        const std::string text = ReadFile(setup.dataDirectory / "services.jsonl");
        // The services are still running here, so the lines have to reach the file without waiting
        // for shutdown.
        EXPECT_EQ(text, log().Text()) << "the file holds what the memory holds";
        // Guards against two nearly empty logs that would match without proving much.
        EXPECT_GT(log().entries().size(), 30u);
        if (runIndex == 0) first = text;
        else EXPECT_EQ(text, first);
    }
    EXPECT_NE(first.find(R"("sdk":"mediation","dir":"event","name":"OnRewardedVideoRewarded")"), std::string::npos);
}

TEST_F(EventLogTest, LinesCarryTimeFrameSdkDirectionNameAndParameters) {
    Start();
    run().Step(2);
    Services::attribution().SendEvent("completed_level_3", {{"k", "v"}});
    const ServiceLogEntry& e = log().entries().back();
    const nlohmann::json line = nlohmann::json::parse(e.line);
    EXPECT_EQ(line["frame"], 2);
    EXPECT_DOUBLE_EQ(line["t"].get<double>(), run().runtime().time().unscaledTime);
    EXPECT_EQ(line["sdk"], "attribution");
    EXPECT_EQ(line["dir"], "call");
    EXPECT_EQ(line["name"], "SendEvent");
    // The line's own name is the method called; the event's name is one of its parameters.
    EXPECT_EQ(line["params"]["name"], "completed_level_3");
    EXPECT_EQ(line["params"]["values"]["k"], "v");
    EXPECT_EQ(log().Summary().back(), "attribution:call:SendEvent");
}

TEST_F(EventLogTest, EchoPrintsEveryLineToStderr) {
    ServiceSetup setup;
    setup.echoLog = true;
    Start("{}", true, setup);
    // Capturing begins after Start, so lines echoed during startup stay out of the comparison.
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
        // The handler runs on the server's thread while the test thread reads bodies, so both take
        // the mutex.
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
    // A batch goes out after kBatchSeconds, which at 60 frames a second is that many times 60
    // frames; one more frame carries the clock past the mark.
    run().Step(int(AnalyticsCollector::kBatchSeconds * 60) + 1);
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        std::lock_guard lock(m);
        return !bodies.empty();
    }));
    std::lock_guard lock(m);
    const nlohmann::json batch = nlohmann::json::parse(bodies[0]);
    // Four calls were made; the game analytics one stays out.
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
    const std::string warning = "Services: the analytics collector at " + setup.analyticsUrl + " did not take a batch: ";
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        // Matches only at position 0, which leaves the text after the last colon free.
        for (auto& w : run().log().Messages(LogType::Warning))
            if (w.rfind(warning, 0) == 0) return true;
        return false;
    }));
    Services::analytics().LogEvent("win_level_1");
    EXPECT_EQ(log().entries().back().name, "LogEvent") << "the game goes on";
}

}  // namespace
