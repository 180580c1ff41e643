// The app-open ad on the simulated SDK: its log lines, the show rules of each launch, the 4-hour
// validity on an injected clock, the unit ids, the reload back-off and its stop, the late-load
// cancel, a failed show, and what the manager's destruction leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/services/simulation/display_ads_simulator.h"
#include "engine/services/simulation/service_simulators.h"
#include "sdk/display_ads/app_open_ad_manager.h"
#include "sdk/mediation/mediation_manager.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/sdk/service_calls.h"

using QuorvaneSDK::AppOpenAdManager;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPrefix = "====> Quorvane SDK: ";

class AppOpenRun : public sdk_test::SdkFixture {
protected:
    // The count hook is the game's wiring, installed once with the content types: put it back as found.
    void TearDown() override {
        if (installedCount_) AppOpenAdManager::AppOpenCount = installedCount_;
        SdkFixture::TearDown();
    }
    // The manager alone on its object, on launch `launch`, with the analytics service ready.
    void Start(std::string_view profile = "{}", int launch = 2) {
        Boot(profile);
        AddManager();
        installedCount_ = AppOpenAdManager::AppOpenCount;  // the game's set-up (Boot) installed it
        AppOpenAdManager::AppOpenCount = [launch] { return launch; };
        manager = engine::CreateObject("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
        manager->now = [this] { return clock; };
        manager->OnCloseAOA.Add([this] { ++closes; });
        Seconds(2);
    }
    // Every line that speaks of the app-open ad, in order.
    std::vector<std::string> AoaLines() const {
        std::vector<std::string> out;
        for (const engine::LogLine& l : log.Lines())
            if (l.message.find("AOA") != std::string::npos || l.message.find(":::") != std::string::npos)
                out.push_back(l.message);
        return out;
    }
    std::size_t Count(const char* name) const { return sdk_test::Entries(sdk_test::kDisplayAds, name).size(); }
    std::vector<std::string> LoadedUnits() const {
        std::vector<std::string> out;
        for (const auto& e : sdk_test::Entries(sdk_test::kDisplayAds, "LoadAppOpenAd")) out.push_back(e.params.value("adUnitId", std::string()));
        return out;
    }

    AppOpenAdManager* manager = nullptr;
    std::chrono::system_clock::time_point clock = std::chrono::system_clock::time_point{} + 1000h;
    int closes = 0;

private:
    std::function<int()> installedCount_;
};

}  // namespace

// A second launch in the foreground: the ad loads after the SDK starts, shows at once, reports its
// impression and closes, raising OnCloseAOA once. A later ad is not shown by itself.
TEST_F(AppOpenRun, ASecondLaunchShowsTheAdAsSoonAsItLoads) {
    Start();
    manager->Init();
    Seconds(1);
    ASSERT_NE(manager->_appOpenAd, nullptr);
    const std::string response = manager->_appOpenAd->GetResponseInfo()->ToString();
    Seconds(6);
    const std::string p = kPrefix;
    EXPECT_EQ(AoaLines(), (std::vector<std::string>{
                              p + " AOA: App State changed to : Foreground",
                              p + " AOA: Initializing",
                              p + " AOA: Display ads initialised",
                              p + " AOA: Loading the app open ad.",
                              p + "!===> AOA: App open ad loaded with response : " + response,
                              "show_open_ads::: true",
                              "show_open_ads_first_open::: false",
                              "Data.AppOpenCount::: 2",
                              p + " AOA: Showing app open ad.",
                              p + " AOA: App open ad full screen content opened.",
                              p + " AOA: App open ad recorded an impression.",
                              "!===> AOA: App open ad paid 9000 USD.",
                              p + " AOA: App open ad full screen content closed.",
                          }));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, p + "!===> AOA: App open ad loaded with response : " + response))
        << "an ordinary load is not a warning";
    EXPECT_TRUE(manager->_isDisplayed);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Count("SetRaiseAdEventsOnMainThread"), 1u);
    EXPECT_EQ(engine::FindFirstActive<QuorvaneSDK::MediationManager>(), nullptr)
        << "a bare mediation manager made to carry the showing flag";

    manager->ShowAppOpenAd();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, p + "!===> AOA: App open ad is not ready yet."));
    manager->LoadAppOpenAd();
    Seconds(8);
    EXPECT_NE(manager->_appOpenAd, nullptr);
    EXPECT_EQ(Count("AppOpenAd.Show"), 1u) << "one app-open ad per boot";
    EXPECT_EQ(closes, 1);
}

// Whether the loaded ad shows: the first launch needs both switches, later launches "show_open_ads",
// and the app must be in the foreground.
struct ShowRule {
    const char* name;
    int launch;
    bool showOpenAds, firstOpen, foreground, shown;
};

void PrintTo(const ShowRule& r, std::ostream* os) { *os << r.name; }

class AppOpenShowRule : public AppOpenRun, public ::testing::WithParamInterface<ShowRule> {};

TEST_P(AppOpenShowRule, DecidesWhetherTheLoadedAdShows) {
    const ShowRule& r = GetParam();
    nlohmann::json profile = {
        {"remoteConfig", {{"values", {{"show_open_ads", r.showOpenAds}, {"show_open_ads_first_open", r.firstOpen}}}}}};
    if (!r.foreground) profile["displayAds"]["appStateAtSubscription"] = "Background";
    Start(profile.dump(), r.launch);
    manager->Init();
    Seconds(8);
    ASSERT_NE(manager->_appOpenAd, nullptr);
    EXPECT_EQ(Count("AppOpenAd.Show"), r.shown ? 1u : 0u);
    EXPECT_EQ(manager->_isDisplayed, r.shown);
    EXPECT_EQ(closes, r.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, AppOpenShowRule,
    ::testing::Values(ShowRule{"FirstLaunchWithoutFirstOpenSwitch", 1, true, false, true, false},
                      ShowRule{"FirstLaunchWithBothSwitches", 1, true, true, true, true},
                      ShowRule{"SecondLaunch", 2, true, false, true, true},
                      ShowRule{"SecondLaunchWithAdsOff", 2, false, true, true, false},
                      ShowRule{"SecondLaunchInTheBackground", 2, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ad is usable for 4 hours of the local clock; past that a show request loads a new one.
TEST_F(AppOpenRun, ALoadedAdIsValidForFourHours) {
    Start(R"({"displayAds": {"appStateAtSubscription": null}})");
    manager->Init();
    Seconds(1);
    ASSERT_NE(manager->_appOpenAd, nullptr);
    EXPECT_FALSE(manager->_isForeground);
    EXPECT_EQ(manager->_expireTime, clock + 4h);
    clock += 4h - 1s;
    EXPECT_TRUE(manager->IsAdTimeValid());
    EXPECT_TRUE(manager->IsAdAvailable());
    clock += 1s;
    EXPECT_FALSE(manager->IsAdTimeValid());
    EXPECT_FALSE(manager->IsAdAvailable());
    const std::shared_ptr<engine::AppOpenAd> expired = manager->_appOpenAd;
    manager->ShowAppOpenAd();
    EXPECT_TRUE(expired->isDestroyed());
    EXPECT_EQ(Count("LoadAppOpenAd"), 2u);
    EXPECT_EQ(Count("AppOpenAd.Show"), 0u);
}

// The platform's unit, else the network's test unit.
TEST_F(AppOpenRun, AnEmptyPlatformUnitFallsBackToTheTestUnit) {
    Start(R"({"displayAds": {"appOpen": {"latency": 0}}})");
    struct Case {
        bool android;
        const char* androidUnit;
        const char* iosUnit;
    };
    for (const Case& c : {Case{true, "", "ios"}, Case{true, "android", ""}, Case{false, "android", ""},
                          Case{false, "", "ios"}}) {
        manager->_isAndroid = c.android;
        manager->AndroidUnitID = c.androidUnit;
        manager->IOSUnitID = c.iosUnit;
        manager->LoadAppOpenAd();
    }
    EXPECT_EQ(LoadedUnits(), (std::vector<std::string>{engine::DisplayAds::kTestAppOpenUnitId, "android",
                                                       engine::DisplayAds::kTestAppOpenUnitId, "ios"}));
}

// Failed loads reload after 2, 4 ... 64 s, then every 64 s, until StopLoopLoadAOA: set while a reload
// waits, nothing more is loaded.
TEST_F(AppOpenRun, FailedLoadsReloadWithABackOffUntilStopped) {
    Start(R"({"displayAds": {"appOpen": {"latency": 0, "fill": false}}})");
    manager->Init();
    Seconds(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64);
    EXPECT_EQ(sdk_test::DelaysAfter(sdk_test::Times(sdk_test::kDisplayAds, "OnAppOpenAdLoadFailed"),
                                    sdk_test::Times(sdk_test::kDisplayAds, "LoadAppOpenAd"), 7),
              (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             std::string(kPrefix) + "app open ad failed to load an ad with error : No fill. (code 3, domain display_ads)"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, std::string(kPrefix) + "reload open ad"));

    const std::size_t loads = Count("LoadAppOpenAd");
    manager->StopLoopLoadAOA = true;
    Seconds(200);
    EXPECT_EQ(Count("LoadAppOpenAd"), loads);
}

TEST_F(AppOpenRun, AFailureAfterTheStopIsNotRetried) {
    Start(R"({"displayAds": {"appOpen": {"latency": 1, "fill": false}}})");
    manager->Init();
    manager->StopLoopLoadAOA = true;
    Seconds(200);
    EXPECT_EQ(Count("LoadAppOpenAd"), 1u);
    EXPECT_EQ(Count("OnAppOpenAdLoadFailed"), 1u);
    EXPECT_FALSE(log.Contains(engine::LogType::Info, std::string(kPrefix) + "reload open ad"));
}

// An ad that loads after the boot screen finished is not shown.
TEST_F(AppOpenRun, AnAdLoadedAfterTheBootFinishedIsCancelled) {
    Start();
    manager->Init();
    manager->IsFinishLoadingScene = true;
    Seconds(8);
    const std::vector<std::string> lines = AoaLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{std::string(kPrefix) + " AOA: Showing app open ad.",
                                        std::string(kPrefix) + " AOA: Loading done, cancel AOA"}));
    EXPECT_EQ(Count("AppOpenAd.Show"), 0u);
    EXPECT_FALSE(manager->_isDisplayed);
    EXPECT_EQ(closes, 0);
}

// A show that fails is logged and loads again (the failing ad destroyed inside its own callback); the
// new ad shows, since none was displayed yet.
TEST_F(AppOpenRun, AFailedShowLoadsAnotherAd) {
    Start(R"({"displayAds": {"appOpen": {"shows": ["fail"]}}})");
    manager->Init();
    Seconds(1);
    const std::shared_ptr<engine::AppOpenAd> first = manager->_appOpenAd;
    Seconds(8);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             std::string(kPrefix) + "!===> AOA: App open ad failed to open full screen content with error : "
                                                    "The ad failed to show. (code 12, domain display_ads)"));
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(Count("LoadAppOpenAd"), 2u);
    EXPECT_EQ(Count("AppOpenAd.Show"), 2u);
    EXPECT_TRUE(manager->_isDisplayed);
    EXPECT_EQ(closes, 1);
}

// Destroyed with an ad loaded: the ad goes with it and the app-state subscription ends.
TEST_F(AppOpenRun, DestructionDestroysTheLoadedAd) {
    Start(R"({"displayAds": {"appStateAtSubscription": "Background"}})");
    manager->Init();
    Seconds(1);
    const std::shared_ptr<engine::AppOpenAd> ad = manager->_appOpenAd;
    ASSERT_NE(ad, nullptr);
    engine::Destroy(&manager->gameObject());
    Seconds(kFrame);
    EXPECT_TRUE(ad->isDestroyed());
    EXPECT_EQ(Count("UnsubscribeAppStateChanged"), 1u);
}

// Destroyed while a load is on its way: the answer reaches nothing and its ad is destroyed unshown.
TEST_F(AppOpenRun, AnAnswerAfterDestructionIsDropped) {
    Start();
    manager->Init();
    Seconds(0.75f);
    ASSERT_EQ(Count("LoadAppOpenAd"), 1u);
    engine::Destroy(&manager->gameObject());
    const std::size_t lines = AoaLines().size();
    Seconds(8);
    EXPECT_EQ(Count("OnAppOpenAdLoaded"), 1u);
    EXPECT_EQ(Count("AppOpenAd.Destroy"), 1u);
    EXPECT_EQ(Count("AppOpenAd.Show"), 0u);
    EXPECT_EQ(AoaLines().size(), lines);
    EXPECT_EQ(closes, 0);
}
