// Analytics and attribution events: names held back until the service is ready, the play-time
// timers on scaled time, and the ad-impression reports with their revenue records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/time.h"
#include "sdk/analytics/ad_impressions.h"
#include "sdk/sdk_manager.h"
#include "tests/sdk/sdk_fixture.h"

using QuorvaneSDK::FirebaseManager;
using QuorvaneSDK::SDKManager;
namespace AdImpressions = QuorvaneSDK::AdImpressions;

namespace {

// The tests read the simulated services' event log instead of SDK state, so what they check is the
// calls made, their order and their times.
class AnalyticsRun : public sdk_test::SdkFixture {
protected:
    // The analytics LogEvent calls of the run (name, and the time it was made).
    struct Sent {
        std::string name;
        double time;
        nlohmann::ordered_json parameters;
    };
    // Filters the whole log by service and call name, keeping log order. An entry without a name
    // or parameters yields an empty string or null JSON instead of throwing.
    std::vector<Sent> SentEvents() const {
        std::vector<Sent> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == engine::ServiceEventLog::kAnalytics && e.name == "LogEvent")
                out.push_back({e.params.value("name", std::string()), e.time, e.params.value("parameters", nlohmann::ordered_json())});
        return out;
    }
    // Returns the parameters of the matching entries, in log order. The direction check keeps out
    // entries of the same name that are not calls into the service. The JSON type is ordered, so a
    // dump() compared with a literal also pins the order of the keys.
    std::vector<nlohmann::ordered_json> Calls(const char* sdk, const char* name) const {
        std::vector<nlohmann::ordered_json> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == sdk && e.name == name && e.direction == engine::ServiceDirection::Call) out.push_back(e.params);
        return out;
    }
    // A fatal assertion needs a void function and ends only this helper: if the service never
    // becomes ready, the failure is recorded but the calling test runs on.
    void UntilReady() { ASSERT_TRUE(runner->StepUntil([] { return FirebaseManager::IsReady(); }, 4000)); }
};

// An empty component, enough to fill the component argument of ReportDisplayAd.
struct Owner : engine::Component {};

// The two values are kept distinct so that a swap shows: the source name comes back as
// "ad_source", the id as "ad_unit_name".
engine::ResponseInfo Response() {
    engine::ResponseInfo r;
    r.loadedAdapterResponseInfo.adSourceName = "TestSource";
    r.loadedAdapterResponseInfo.adSourceId = "source-7";
    return r;
}

}  // namespace

TEST_F(AnalyticsRun, NamesRaisedBeforeTheServiceIsReadyAreSentOnceInOrderBeforeThePlayTimeEvents) {
    Boot();
    AddManager();
    SDKManager::AddTrackingEvent("start_level_1");
    SDKManager::AddTrackingEvent("win_level_1");
    EXPECT_TRUE(SentEvents().empty());
    UntilReady();
    // 125 s passes the two-minute mark but stays well short of the five-minute one, so exactly one
    // play-time event joins the two held names.
    Seconds(125);
    std::vector<std::string> names;
    for (const Sent& s : SentEvents()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"start_level_1", "win_level_1", "session_2m"}));
}

// The timers count scaled game time from the moment the service became ready; at time scale 0 they
// stand still.
TEST_F(AnalyticsRun, PlayTimeEventsComeAtTheirScaledTimesAndFreezeAtTimeScaleZero) {
    Boot();
    AddManager();
    UntilReady();
    const float ready = engine::Time::time();
    // Stops one frame short of 120 s to prove the event is not early; the single frame after it
    // must then bring it.
    Seconds(120 - kFrame);
    EXPECT_TRUE(SentEvents().empty());
    Seconds(kFrame);
    ASSERT_EQ(SentEvents().size(), 1u);
    EXPECT_EQ(SentEvents()[0].name, "session_2m");

    engine::Time::SetTimeScale(0);
    // Timers on unscaled time would reach 1120 s here and send the 5, 10 and 15 minute events.
    Seconds(1000);
    EXPECT_EQ(SentEvents().size(), 1u);
    engine::Time::SetTimeScale(1);
    // 120 s are already counted, so 1680 more end exactly on the 1800 s mark and "session_30m" has
    // to come by the last frame.
    Seconds(1800 - 120);
    std::vector<std::string> names;
    for (const Sent& s : SentEvents()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"session_2m", "session_5m", "session_10m", "session_15m",
                                               "session_20m", "session_30m"}));
    // Confirms that the 1000 s spent at scale 0 added nothing to game time.
    EXPECT_FLOAT_EQ(engine::Time::time() - ready, 1800);
}

// The two lists differ at the end: mediated impressions put "currency" before "value", display ads
// the reverse. The indexes used below depend on that order.
TEST(AdImpressionLists, MediatedAndDisplayAdListsKeepTheirOwnOrder) {
    engine::MediationImpressionData m;
    m.adNetwork = "TestNetwork";
    m.instanceName = "Bidding";
    m.instanceId = "inst-1";
    m.adUnit = "interstitial";
    m.revenue = 0.25;
    std::vector<std::string> names;
    for (const auto& p : AdImpressions::MediationParameters(m)) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    // std::get throws when the variant holds another type, so these lines check the type of each
    // value as well as its content.
    EXPECT_EQ(std::get<std::string>(AdImpressions::MediationParameters(m)[0].value), "ironSource");
    EXPECT_EQ(std::get<double>(AdImpressions::MediationParameters(m)[5].value), 0.25);

    engine::AdValue paid;
    // Display-ad revenue arrives in millionths of a currency unit: 12500 / 1,000,000 = 0.0125.
    paid.valueMicros = 12500;
    paid.currencyCode = "EUR";
    const auto display = AdImpressions::DisplayAdParameters("MREC", paid, Response());
    names.clear();
    for (const auto& p : display) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(display[0].value), "Admob");
    EXPECT_EQ(std::get<std::string>(display[2].value), "source-7");
    EXPECT_EQ(std::get<std::string>(display[3].value), "MREC");
    EXPECT_DOUBLE_EQ(std::get<double>(display[4].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(display[5].value), "EUR");
}

TEST_F(AnalyticsRun, RevenueRecordsCarryTheirParameterMaps) {
    Boot();
    engine::MediationImpressionData m;
    m.adNetwork = "TestNetwork";
    m.instanceId = "inst-1";
    m.revenue = 0.5;
    AdImpressions::LogMediationRevenue(m);
    engine::AdValue paid;
    // 2,500,000 micros become 2.5, which appears twice in the second record: as a number in
    // "revenue" and as the string "2.5" in "extra".
    paid.valueMicros = 2500000;
    paid.currencyCode = "USD";
    AdImpressions::ReportDisplayAd(*engine::CreateObject("owner")->AddComponent<Owner>(), "Banner", paid, Response());
    // No time is stepped before this read, so both records must be made within the calls
    // themselves, without waiting for analytics.
    const auto records = Calls(engine::ServiceEventLog::kAttribution, "LogAdRevenue");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].dump(),
              R"({"monetizationNetwork":"TestNetwork","mediationNetwork":"AdMediation","revenue":0.5,)"
              R"("currency":"USD","extra":{"ad_unit":"inst-1"},"started":false})");
    EXPECT_EQ(records[1].dump(),
              R"({"monetizationNetwork":"TestSource","mediationNetwork":"DisplayAds","revenue":2.5,"currency":"USD",)"
              R"("extra":{"ad_platform":"Admob","ad_source":"TestSource","ad_unit_name":"source-7","ad_format":"Banner",)"
              R"("value":"2.5","currency":"USD"},"started":false})");
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             "====> Quorvane SDK: ==> Log ads revenue: NetworkName: TestNetwork - NetworkType: "
                             "AdMediation - Revenue: 0.5 - Currency: USD - Dictionary: {ad_unit: inst-1}"));
}

// A display-ad impression while the service is not ready is retried 2, 6, 14 ... s after the paid
// event and sent at the first retry that finds the service ready.
TEST_F(AnalyticsRun, ADisplayAdImpressionWaitsForTheServiceWithDoublingRetries) {
    // Ten seconds of latency puts readiness between the second retry, at 6 s, and the third, at 14
    // s.
    Boot(R"({"analytics": {"latency": 10}})");
    AddManager();
    engine::AdValue paid;
    paid.valueMicros = 12500;
    const float paidAt = engine::Time::time();
    AdImpressions::ReportDisplayAd(*engine::CreateObject("owner")->AddComponent<Owner>(), "Banner", paid, Response());
    // Runs well past the send at 14 s, so a further retry after another doubled wait of 16 s, at
    // 30 s, would show up as a second event.
    Seconds(40);
    std::vector<double> sent;
    for (const Sent& s : SentEvents())
        if (s.name == "ad_impression") sent.push_back(s.time - paidAt);
    EXPECT_EQ(sent, (std::vector<double>{14}));
    // One line for each wait: 2 + 4 + 8 = 14 s, the time of the send checked above.
    EXPECT_EQ(log.Count(engine::LogType::Info, "====> Quorvane SDK: ==> Analytics not ready, ad_impression retried in 2 s"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Info, "====> Quorvane SDK: ==> Analytics not ready, ad_impression retried in 4 s"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Info, "====> Quorvane SDK: ==> Analytics not ready, ad_impression retried in 8 s"), 1);
}

// The SDK manager names the attribution host when created and starts the two SDKs when it starts.
TEST_F(AnalyticsRun, TheSdkManagerStartsGameAnalyticsAndAdRevenue) {
    Boot();
    engine::CreateObject("SDKManager")->AddComponent<SDKManager>();
    // Lets the new component start; the host must already be set by then, as the order of the two
    // names below shows.
    Seconds(1);
    EXPECT_EQ(engine::Services::eventLog().Names(engine::ServiceEventLog::kAttribution, engine::ServiceDirection::Call),
              (std::vector<std::string>{"SetHost", "StartAdRevenue"}));
    EXPECT_EQ(Calls(engine::ServiceEventLog::kGameAnalytics, "Initialize").size(), 1u);
    SDKManager::PushAFEvent("completed_level_1");
    EXPECT_EQ(Calls(engine::ServiceEventLog::kAttribution, "SendEvent").back().dump(),
              R"({"name":"completed_level_1","values":{}})");
}

// A whole scenario whose event log is written to $GREMBLE_SDK_LOG_OUT; run twice by the test below.
TEST_F(AnalyticsRun, DISABLED_WriteScenarioLog) {
    // The failed first fetch brings an error path into the compared log.
    Boot(R"({"remoteConfig": {"fetches": ["failure"]}})");
    AddManager();
    engine::CreateObject("SDKManager")->AddComponent<SDKManager>();
    SDKManager::AddTrackingEvent("start_level_1");
    // Long enough to include the two-minute play-time event as well as the name raised at the
    // start.
    Seconds(130);
    // Needs GREMBLE_SDK_LOG_OUT to be set, since getenv returns null otherwise; the DISABLED_
    // prefix keeps ordinary runs out of here. The temporary stream is flushed and closed at the
    // end of the statement.
    std::ofstream(std::getenv("GREMBLE_SDK_LOG_OUT")) << engine::Services::eventLog().Text();
}

// Runs the scenario in two separate child processes, so no static state carries over from one run
// to the next, then compares the files byte for byte.
TEST(AnalyticsDeterminism, TheSameScenarioWritesTheSameEventLogBytes) {
    // The shell that runs the command is not this program: name it by its path.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string texts[2];
    for (int run = 0; run < 2; ++run) {
        const std::string out = ::testing::TempDir() + "sdk-log-" + std::to_string(run) + ".jsonl";
        // The filter repeats the scenario test's full name, DISABLED_ included, and has to change
        // with it.
        const std::string command = "GREMBLE_SDK_LOG_OUT=" + out +
                                    " " + self + " --gtest_also_run_disabled_tests"
                                    " --gtest_filter=AnalyticsRun.DISABLED_WriteScenarioLog > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        texts[run] = text.str();
    }
    // Two empty files would also compare equal; the size check makes sure that the scenario really
    // ran and wrote its log.
    EXPECT_GT(texts[0].size(), 1000u);
    EXPECT_EQ(texts[0], texts[1]);
}
