// The simulated analytics, attribution and game-analytics SDKs through their interfaces: the
// dependency check's statuses and what each call records.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Drives the service interfaces directly and checks what a callback delivers as frames are
// stepped, and what the event log holds after plain calls. The first test starts the services
// afresh for each status, because status and latency come from the profile. The second makes six
// calls on one start and reads them back by position, so their order is part of the check.
class AnalyticsTest : public ServiceTest {};

TEST_F(AnalyticsTest, TheDependencyCheckAnswersWithTheProfilesStatus) {
    struct Case {
        const char* status;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {"Available", DependencyStatus::Available},
        {"UnavailableMissing", DependencyStatus::UnavailableMissing},
        {"UnavailableUpdateRequired", DependencyStatus::UnavailableUpdateRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // In the format string a doubled brace yields one literal brace, so only the single pair
        // takes the status.
        Start(fmt::format(R"({{"analytics": {{"dependencyStatus": "{}", "latency": 0.5}}}})", c.status));
        EXPECT_FALSE(Services::analytics().DefaultApp()) << "no app before the check";
        std::optional<DependencyStatus> got;
        Services::analytics().CheckAndFixDependencies([&](DependencyStatus s) { got = s; });
        // 29 frames have to fall short of the 0.5 s latency and 31 have to reach it, which holds
        // at about 1/60 s a frame: 0.483 s, then 0.517 s.
        run().Step(29);
        EXPECT_FALSE(got) << "the profile's latency";
        run().Step(2);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expected);
        EXPECT_STREQ(DependencyStatusName(*got), c.status);
        EXPECT_EQ(bool(Services::analytics().DefaultApp()), c.expected == DependencyStatus::Available);
        // Ends this case's run before the next Start. The test framework calls TearDown again
        // after the body, so it has to bear a repeated call.
        TearDown();
    }
}

TEST_F(AnalyticsTest, CallsAreRecordedWithTheirParameters) {
    Start();
    Services::analytics().LogEvent("ad_impression", {{"ad_platform", std::string("Admob")}, {"value", 0.0045}});
    Services::analytics().SetSessionTimeoutDuration(1800);
    Services::attribution().SetHost("", "attribution.test");
    // Comes before StartAdRevenue, which is what draws the warning counted below; the call still
    // gets its log entry, at index 3.
    Services::attribution().LogAdRevenue("TestSource", AdRevenueNetwork::DisplayAds, 0.0045, "USD",
                                         {{"ad_platform", "Admob"}, {"value", "0.0045"}});
    Services::attribution().StartAdRevenue();
    Services::gameAnalytics().Initialize();
    EXPECT_EQ(log().Summary(), (std::vector<std::string>{"analytics:call:LogEvent", "analytics:call:SetSessionTimeoutDuration",
                                                         "attribution:call:SetHost", "attribution:call:LogAdRevenue",
                                                         "attribution:call:StartAdRevenue", "game_analytics:call:Initialize"}));
    const auto& e = log().entries();
    EXPECT_EQ(e[0].params["parameters"].dump(), R"({"ad_platform":"Admob","value":0.0045})") << "order kept";
    EXPECT_EQ(e[3].params["mediationNetwork"], "DisplayAds");
    EXPECT_EQ(e[3].params["extra"].dump(), R"({"ad_platform":"Admob","value":"0.0045"})");
    EXPECT_EQ(run().log().Count(LogType::Warning, "Attribution (simulated): ad revenue logged before StartAdRevenue is dropped"), 1);
    EXPECT_EQ(AttributionParametersText({{"ad_unit", "42"}, {"b", "c"}}), "{ad_unit: 42, b: c}");
}

}  // namespace
