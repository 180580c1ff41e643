// Ad mediation through the simulated SDK: the start-up, interstitial pacing and display, reload
// back-off, rewarded videos, resume interstitials and the mediation banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/services/simulation/test_ad_overlay.h"
#include "sdk/game_utils_ads.h"
#include "sdk/remote_config/qv_data.h"
#include "tests/sdk/mediation_fixture.h"
#include "tests/sdk/service_calls.h"

using QuorvaneSDK::MediationManager;
namespace QV_Data = QuorvaneSDK::QV_Data;

namespace {

class MediationRun : public sdk_test::MediationFixture {};

std::vector<std::string> Without(std::vector<std::string> v, const std::string& name) {
    v.erase(std::remove(v.begin(), v.end(), name), v.end());
    return v;
}

}  // namespace

TEST_F(MediationRun, InitStartsTheSdkInOrderOnce) {
    Start("{}", false);
    const std::size_t from = engine::Services::eventLog().entries().size();
    manager->Init();
    manager->Init();
    EXPECT_TRUE(MediationManager::IsInitialize);
    EXPECT_TRUE(MediationManager::IsSkipResumeAds);
    const std::vector<std::string> calls = Sdk(from);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 8),
              (std::vector<std::string>{"call:ValidateIntegration", "call:SetConsent", "call:SetMetaData",
                                        "call:SetMetaData", "call:PluginVersion", "call:Init",
                                        "call:ShouldTrackNetworkState", "call:LoadInterstitial"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "call:Init"), 1);
    std::vector<std::string> infos;
    for (const std::string& m : log.Messages(engine::LogType::Info))
        if (m.find("Initialize") != std::string::npos) infos.push_back(m);
    EXPECT_EQ(infos, (std::vector<std::string>{"====> Quorvane SDK: Initialize Mediation",
                                               "====> Quorvane SDK: Initialize RewardedAds",
                                               "====> Quorvane SDK: Initialize InterstitialAds",
                                               "====> Quorvane SDK: Initialize BannerAds"}));
    Seconds(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "====> Quorvane SDK: Init Mediation Completed"));
}

// The SDK is told what the consent flow reached.
TEST_F(MediationRun, ConsentIsPassedAsTheConsentOutcome) {
    Start(R"({"consent": {"canRequestAds": false}})");
    int told = 0;
    for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries()) {
        if (e.name != "SetConsent") continue;
        ++told;
        EXPECT_FALSE(e.params.value("consent", true));
    }
    EXPECT_EQ(told, 1);
}

// 12.5 s of game time against an interval of 30: refused with 17.5 s left and no callback; the timer
// stands still while locked.
TEST_F(MediationRun, PacingRefusesEarlyRequestsWithTheTimeLeft) {
    Start();
    inter().timeInter = 0;
    Seconds(12.5f);
    int calls = 0;
    manager->ShowInterstitials(false, [&](bool) { ++calls; });
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "ShowInterstitial: 12.5 .. 30 .. false"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "====> Quorvane SDK: Interstitial threshold not reacherd 17.5 sec left"));
    Seconds(5);
    EXPECT_EQ(calls, 0);
    const auto pushed = Pushed();
    EXPECT_EQ(std::count(pushed.begin(), pushed.end(), "af_inters_ad_eligible"), 0);

    inter().IsLockTimer = true;
    const float before = inter().timeInter;
    Seconds(40);
    EXPECT_EQ(inter().timeInter, before);
    engine::Time::SetTimeScale(0);
    inter().IsLockTimer = false;
    Seconds(10);
    EXPECT_EQ(inter().timeInter, before);
}

// Eligible but not loaded: the eligibility event is sent first, then callback(false).
TEST_F(MediationRun, ANotReadyInterstitialAnswersFalseAfterTheEligibilityEvent) {
    Start(R"({"mediation": {"interstitial": {"fill": false}}})");
    std::vector<bool> results;
    manager->ShowInterstitials(true, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(Pushed().back(), "af_inters_ad_eligible");
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "====> Quorvane SDK: Interstitial Ad not ready"));
}

// A shown interstitial: eligible, opened (counted, numbered up to the 20th of the install), closed
// (callback true, timer reset, reload).
TEST_F(MediationRun, AShownInterstitialIsCountedAndClosesWithTrue) {
    engine::PreferencesStore::Default().SetInt("af_inters_displayed_times", 19);
    Start(R"({"mediation": {"interstitial": {"latency": 0.25, "length": 1}}})");
    Seconds(1);
    std::vector<bool> results;
    for (int shown = 0; shown < 2; ++shown) {
        manager->ShowInterstitials(true, [&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(MediationManager::IsShowingAds);
        Seconds(3);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_EQ(QV_Data::AFInterDisplayedTime(), 21);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "====> Quorvane SDK: ads inters displayed count 20"));
    const auto pushed = Pushed();
    EXPECT_EQ(std::count(pushed.begin(), pushed.end(), "af_inters_displayed"), 2);
    EXPECT_EQ(std::count(pushed.begin(), pushed.end(), "af_inters_displayed_20"), 1);
    EXPECT_EQ(std::count(pushed.begin(), pushed.end(), "af_inters_displayed_21"), 0);
    EXPECT_LT(inter().timeInter, 3);
    engine::PreferencesStore::ResetDefault();
    EXPECT_EQ(QV_Data::AFInterDisplayedTime(), 21) << "the count is saved";
}

// The count comes from the save, where any int may stand: at the top of the range it stays there.
TEST_F(MediationRun, AShownInterstitialCountedAtTheTopOfTheRangeStaysThere) {
    engine::PreferencesStore::Default().SetInt("af_inters_displayed_times", std::numeric_limits<int>::max());
    Start(R"({"mediation": {"interstitial": {"latency": 0.25, "length": 1}}})");
    Seconds(1);
    manager->ShowInterstitials(true, [](bool) {});
    Seconds(3);
    EXPECT_EQ(QV_Data::AFInterDisplayedTime(), std::numeric_limits<int>::max());
}

// Each failure schedules the next load 2, 4 ... 64 s of game time later, then every 64 s.
TEST_F(MediationRun, FailedLoadsReloadWithACappedBackOff) {
    Start(R"({"mediation": {"interstitial": {"latency": 0, "fill": false}}})");
    Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    std::vector<double> failed, loads;
    for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries()) {
        if (e.name == "OnInterstitialLoadFailed") failed.push_back(e.time);
        if (e.name == "LoadInterstitial") loads.push_back(e.time);
    }
    ASSERT_GE(failed.size(), 7u);
    ASSERT_GE(loads.size(), 8u);
    std::vector<double> delays;
    for (std::size_t i = 0; i < 7; ++i) delays.push_back(loads[i + 1] - failed[i]);
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
}

// The two reward orders: before the close → true once; after it → false at the close, then true.
// Either way the ad is on screen until it closes and leaves the interstitial timer unlocked.
struct RewardOrder {
    const char* name;
    const char* reward;  // the simulator's "reward" setting
    std::vector<bool> results;
};

class MediationRewardOrder : public MediationRun, public ::testing::WithParamInterface<RewardOrder> {};

TEST_P(MediationRewardOrder, TheRewardReachesTheCallerInTheOrderItCame) {
    const RewardOrder& c = GetParam();
    Start(fmt::format(R"({{"mediation": {{"rewarded": {{"latency": 0.25, "length": 1}}, "reward": "{0}"}}}})", c.reward));
    Seconds(1);
    std::vector<bool> results;
    GameEngine::GameUtils::OpenAdRewarded("skip_level", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(MediationManager::IsShowingAds);
    Seconds(4);
    EXPECT_EQ(results, c.results);
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_FALSE(inter().IsLockTimer);
}

INSTANTIATE_TEST_SUITE_P(Orders, MediationRewardOrder,
                         ::testing::Values(RewardOrder{"BeforeTheClose", "beforeClose", {true}},
                                           RewardOrder{"AfterTheClose", "afterClose", {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationRun, NoRewardedVideoShowsTheTooltipAndAnswersFalseWithoutEligibility) {
    Start(R"({"mediation": {"rewarded": {"fill": false}}})");
    Seconds(1);
    std::vector<bool> results;
    GameEngine::GameUtils::OpenAdRewarded("skip_level", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // No tooltip host in this scene: the message is named in the error it leaves.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GameUtils.ShowTooltip: no TooltipManager; \"No ads available\" is not shown"));
    const auto pushed = Pushed();
    EXPECT_EQ(std::count(pushed.begin(), pushed.end(), "af_rewarded_ad_eligible"), 0);
}

// A rewarded callback whose owner is gone by the time the reward comes is dropped.
TEST_F(MediationRun, ACallbackWhoseOwnerIsGoneIsNeverCalled) {
    Start(R"({"mediation": {"rewarded": {"latency": 0.25, "length": 1}, "reward": "afterClose"}})");
    Seconds(1);
    struct Caller : engine::Component {};
    Caller* caller = engine::CreateObject("caller")->AddComponent<Caller>();
    int calls = 0;
    GameEngine::GameUtils::OpenAdRewarded("skip_level", QuorvaneSDK::AdCallback(*caller, [&](bool) { ++calls; }));
    engine::Destroy(&caller->gameObject());
    Seconds(4);
    EXPECT_EQ(calls, 0);
}

// Focus returns: the first after Init is skipped; later ones wait 0.5 s and show with the interval
// bypassed; none while an ad is on screen, none for the focus a full-screen ad hands back as it closes,
// none with "resume_ads" off.
TEST_F(MediationRun, AFocusReturnShowsAResumeInterstitialHalfASecondLater) {
    Start(R"({"mediation": {"interstitial": {"latency": 0.25, "length": 1}, "focus": "afterClose"}})");
    MediationManager::CanOpenResume = true;
    auto returnToGame = [&] {
        engine::Application::ReportFocus(false);
        Seconds(kFrame);
        engine::Application::ReportFocus(true);
        Seconds(kFrame);
    };
    const auto shows = [&] { return CallTimes("ShowInterstitial").size(); };

    returnToGame();
    Seconds(1);
    EXPECT_EQ(shows(), 0u) << "the first return after the start-up is skipped";
    EXPECT_FALSE(MediationManager::IsSkipResumeAds);

    returnToGame();
    Seconds(0.5f - kFrame);
    EXPECT_EQ(shows(), 0u);
    Seconds(kFrame);
    EXPECT_EQ(shows(), 1u);

    Seconds(0.25f);
    returnToGame();  // while the ad is on screen
    Seconds(3);      // the ad closes and hands the focus back
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_EQ(shows(), 1u) << "no interstitial right after an interstitial";

    engine::PreferencesStore::Default().SetInt("resume_ads", 0);
    returnToGame();
    Seconds(1);
    EXPECT_EQ(shows(), 1u);

    engine::PreferencesStore::Default().SetInt("resume_ads", 1);
    returnToGame();
    Seconds(1);
    EXPECT_EQ(shows(), 2u) << "the interval does not hold a resume interstitial back";
}

// "resume_ads" is read again when the check runs: turned off during the wait, nothing shows.
TEST_F(MediationRun, TheResumeCheckReadsTheSwitchAgainAfterItsWait) {
    Start(R"({"mediation": {"interstitial": {"latency": 0.25, "length": 1}, "focus": "none"}})");
    MediationManager::CanOpenResume = true;
    MediationManager::IsSkipResumeAds = false;
    Seconds(1);
    engine::Application::ReportFocus(true);
    Seconds(kFrame);
    engine::PreferencesStore::Default().SetInt("resume_ads", 0);
    Seconds(1);
    EXPECT_TRUE(CallTimes("ShowInterstitial").empty());
}

// Mediated impressions that come before analytics is ready are held back and sent once it is: each
// once, in the order they came; one that comes later goes at once.
TEST_F(MediationRun, ImpressionsBeforeAnalyticsIsReadyAreSentOnceItIs) {
    Start(R"({"analytics": {"latency": 10}, "mediation": {"interstitial": {"latency": 0.25, "length": 1}}})");
    Seconds(1);
    manager->ShowInterstitials(true, nullptr);
    Seconds(3);
    ASSERT_FALSE(QuorvaneSDK::FirebaseManager::IsReady()) << "the profile keeps analytics busy for 10 s";
    std::vector<std::string> held;
    for (const auto& parameters : manager->_listTempImpressionData)
        for (const engine::AnalyticsParameter& p : parameters)
            if (p.name == "ad_format") held.push_back(std::get<std::string>(p.value));
    EXPECT_EQ(held, (std::vector<std::string>{"banner", "interstitial"}));
    EXPECT_TRUE(ImpressionFormats().empty());
    EXPECT_EQ(sdk_test::Entries(engine::ServiceEventLog::kAttribution, "LogAdRevenue").size(), 2u)
        << "the revenue records do not wait";

    ASSERT_TRUE(runner->StepUntil([] { return QuorvaneSDK::FirebaseManager::IsReady(); }, 100));
    Seconds(1);
    EXPECT_EQ(ImpressionFormats(), held);
    EXPECT_TRUE(manager->_listTempImpressionData.empty());
    manager->ShowInterstitials(true, nullptr);
    Seconds(3);
    EXPECT_EQ(ImpressionFormats(), (std::vector<std::string>{"banner", "interstitial", "interstitial"}));
}

TEST_F(MediationRun, TheMediationBannerLoadsDisplaysHidesAndRetries) {
    Start(R"({"mediation": {"banner": {"latency": 0, "loads": ["fail", "fail"]}}})");
    Seconds(2 + 4 + 1);
    EXPECT_EQ(CallTimes("LoadBanner").size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Banner device width 390"));
    EXPECT_EQ(manager->_bannerAd->_retryAttempt, 0);
    manager->ShowBanner(false);
    manager->ShowBanner(true);
    const auto calls = Without(Sdk(), "call:IsInterstitialReady");
    EXPECT_EQ(calls[calls.size() - 2], "call:HideBanner");
    EXPECT_EQ(calls.back(), "call:DisplayBanner");
}

// The mediation banner is off the screen while an interstitial is up and back after it, unless the
// game hid it before or meanwhile.
TEST_F(MediationRun, TheMediationBannerKeepsOffAFullScreenAd) {
    const struct {
        const char* name;
        int before, during;  // ShowBanner's argument, or -1 for no call
        bool after;
    } cases[] = {{"up", -1, -1, true}, {"hidden meanwhile", -1, 0, false}, {"hidden before", 0, -1, false},
                 {"shown again meanwhile", 0, 1, true}};
    Start(R"({"mediation": {"interstitial": {"latency": 0.25, "length": 1}}})");
    auto bannerUp = [] {
        for (engine::SceneObject* p : engine::Services::simulators().overlay().visiblePlaceholders())
            if (p->name().rfind("Placeholder", 0) == 0) return true;
        return false;
    };
    Seconds(1);
    ASSERT_TRUE(bannerUp());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ShowBanner(true);
        if (c.before >= 0) manager->ShowBanner(c.before == 1);
        manager->ShowInterstitials(true, nullptr);
        Seconds(kFrame * 2);
        ASSERT_TRUE(engine::Services::simulators().overlay().fullScreenShown());
        if (c.during >= 0) manager->ShowBanner(c.during == 1);
        EXPECT_FALSE(bannerUp());
        Seconds(3);
        ASSERT_FALSE(engine::Services::simulators().overlay().fullScreenShown());
        EXPECT_EQ(bannerUp(), c.after);
        EXPECT_EQ(manager->_bannerAd->isOnScreen(), c.after) << "what the layouts keep clear of";
    }
}

TEST_F(MediationRun, MissingAdComponentsAreNamedAndAdsStayOff) {
    Boot();
    manager = engine::CreateObject("MediationManager")->AddComponent<MediationManager>();
    manager->Init();
    EXPECT_FALSE(MediationManager::IsInitialize);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "MediationManager: missing on its object: Interstitials Rewarded Banner; ads stay off"));
    manager->ShowInterstitials(true, nullptr);
    EXPECT_EQ(manager->ShowRewarded(nullptr), nullptr);
}
