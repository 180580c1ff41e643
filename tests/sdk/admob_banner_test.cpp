// The display-ad banner and MREC on the simulated SDK: their switches and the start-up gate, one live
// view per kind, the MREC's place and lifecycle, the retry back-off, clicks, paid events, and leaving
// the level scene; and the mediation banner's events.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/simulation/display_ads_simulator.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/services/simulation/test_ad_overlay.h"
#include "sdk/display_ads/admob_banner.h"
#include "sdk/mediation/banner.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/rewarded.h"
#include "sdk/mediation/mediation_manager.h"
#include "tests/sdk/mediation_fixture.h"
#include "tests/sdk/service_calls.h"

using QuorvaneSDK::AdmobBanner;
using QuorvaneSDK::MediationManager;

namespace {


class AdmobBannerRun : public sdk_test::SdkFixture {
protected:
    // The banner component as the boot object holds it, with the analytics service ready; `init`
    // opens the gate.
    void Start(std::string_view profile = "{}", bool init = true) {
        Boot(profile);
        AddManager();
        engine::SceneObject* o = engine::CreateObject("GameEntry");
        engine::MarkPersistent(*o);
        banner = o->AddComponent<AdmobBanner>();
        banner->banner_unit = "banner-unit";
        banner->mrec_unit = "mrec-unit";
        MediationManager::IsSkipResumeAds = false;
        Seconds(2);
        if (init) banner->Init();
    }
    // A loaded MREC on screen.
    void ShowMrec() {
        banner->RequestAdMREC();
        Seconds(1);
        banner->OpenAdMREC();
    }
    std::vector<engine::ServiceLogEntry> Created(int height) const {
        std::vector<engine::ServiceLogEntry> out;
        for (const engine::ServiceLogEntry& e : sdk_test::Entries(sdk_test::kDisplayAds, "CreateBannerView"))
            if (e.params.value("height", 0) == height) out.push_back(e);
        return out;
    }
    std::size_t Banners() const { return Created(50).size(); }
    std::size_t Mrecs() const { return Created(250).size(); }
    std::size_t LiveViews() const { return engine::Services::simulators().displayAds().liveViews().size(); }
    // Presses the placeholder the SDK drew for a view (numbered in the order views first loaded).
    void TapPlaceholder(int id) {
        engine::SceneObject* placeholder = engine::Services::simulators().overlay().placeholder(id);
        ASSERT_NE(placeholder, nullptr);
        runner->Tap(*placeholder, 0);
        Seconds(kFrame * 2);
    }

    AdmobBanner* banner = nullptr;
};

}  // namespace

// y = (height in dp - 250) / 2 with height in dp = px / (dpi / 160) truncated; a density of 0 or less
// counts as 160 and a screen shorter than the MREC puts it at the top.
TEST(AdmobBannerMrecY, CentresTheRectangleOnTheScreen) {
    struct Case {
        int heightPx;
        float dpi;
        int y;
    };
    for (const Case& c : {Case{1080, 420, 80}, Case{960, 160, 355}, Case{1080, 0, 415}, Case{1080, -1, 415},
                          Case{400, 420, 0}, Case{250, 160, 0}}) {
        EXPECT_EQ(AdmobBanner::MrecY(c.heightPx, c.dpi), c.y) << c.heightPx << " px at " << c.dpi << " dpi";
    }
}

TEST_F(AdmobBannerRun, TheMrecIsCreatedHiddenAtItsPlaceOnTheScreen) {
    Start();
    engine::Application::SetScreen(2400, 1080, 420);
    banner->RequestAdMREC();
    const auto created = Created(250);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].params.value("adUnitId", std::string()), "mrec-unit");
    EXPECT_EQ(created[0].params.value("width", 0), 300);
    EXPECT_EQ(created[0].params.value("x", -1), 0);
    EXPECT_EQ(created[0].params.value("y", -1), 80);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "====> Quorvane SDK: Request MREC"));
    Seconds(1);
    EXPECT_TRUE(banner->mrecHasLoaded);
    EXPECT_FALSE(banner->adMrec->isVisible()) << "a loaded MREC waits hidden for the failed panel";
}

// Remote switches off: nothing is created, then or later.
TEST_F(AdmobBannerRun, TheRemoteSwitchesTurnRequestsOff) {
    Start(R"({"remoteConfig": {"values": {"show_banner": false, "show_mrec_retry": false}}})");
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    Seconds(5);
    EXPECT_EQ(Banners() + Mrecs(), 0u);
    EXPECT_EQ(banner->adBanner, nullptr);
    EXPECT_EQ(banner->adMrec, nullptr);
}

// Before the gate opens requests make nothing; the banner the lobby asked for comes when it opens,
// the MREC waits for the next level set-up.
TEST_F(AdmobBannerRun, ABannerAskedBeforeTheGateIsRequestedWhenItOpens) {
    Start("{}", false);
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    Seconds(1);
    EXPECT_EQ(Banners() + Mrecs(), 0u);
    banner->Init();
    EXPECT_TRUE(banner->isInit);
    EXPECT_EQ(Banners(), 1u);
    EXPECT_EQ(Mrecs(), 0u);
    banner->Init();
    EXPECT_EQ(Banners(), 1u) << "the remembered request is used once";
}

// Each request makes a new 256 dp adaptive banner at the top-left corner and destroys the one before.
TEST_F(AdmobBannerRun, EachBannerRequestReplacesTheLastView) {
    Start();
    banner->RequestAdBanner();
    Seconds(1);
    const std::shared_ptr<engine::BannerView> first = banner->adBanner;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    banner->RequestAdBanner();
    Seconds(1);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_NE(banner->adBanner, first);
    EXPECT_TRUE(banner->adBanner->isVisible());
    EXPECT_EQ(LiveViews(), 1u);
    const auto created = Created(50);
    ASSERT_EQ(created.size(), 2u);
    for (const auto& e : created) {
        EXPECT_EQ(e.params.value("adUnitId", std::string()), "banner-unit");
        EXPECT_EQ(e.params.value("width", 0), 256);
        EXPECT_EQ(e.params.value("x", -1), 0);
        EXPECT_EQ(e.params.value("y", -1), 0);
    }
}

// requested → loaded (hidden) → shown over a hidden banner → closed: the view destroyed, the banner
// back, the flags down, and a fresh MREC requested for the next panel. A request while loaded does
// nothing.
TEST_F(AdmobBannerRun, TheMrecShowsInPlaceOfTheBannerAndIsDestroyedOnClose) {
    Start();
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    Seconds(1);
    banner->RequestAdMREC();
    EXPECT_EQ(Mrecs(), 1u) << "a loaded MREC is not requested again";
    const std::shared_ptr<engine::BannerView> mrec = banner->adMrec;

    banner->OpenAdMREC();
    EXPECT_TRUE(banner->isShowingAdMREC);
    EXPECT_TRUE(mrec->isVisible());
    EXPECT_FALSE(banner->adBanner->isVisible());
    banner->RequestAdBanner();
    EXPECT_EQ(Banners(), 1u) << "no banner request while the MREC is up";

    banner->CloseAdMREC();
    EXPECT_FALSE(banner->isShowingAdMREC);
    EXPECT_FALSE(banner->mrecHasLoaded);
    EXPECT_TRUE(mrec->isDestroyed());
    EXPECT_TRUE(banner->adBanner->isVisible());
    EXPECT_EQ(Mrecs(), 2u) << "the next panel's MREC is asked for at the close";
    ASSERT_NE(banner->adMrec, nullptr);
    EXPECT_FALSE(banner->adMrec->isVisible());
    EXPECT_EQ(LiveViews(), 2u);
    Seconds(1);
    EXPECT_TRUE(banner->mrecHasLoaded);
    banner->OpenAdMREC();
    EXPECT_TRUE(banner->adMrec->isVisible());
}

// Two requests before the first load: two views made, the first destroyed at once; the one left is
// the one that loads, shows and goes with the close, a fresh one taking its place.
TEST_F(AdmobBannerRun, TwoMrecRequestsBeforeTheFirstLoadLeaveOneView) {
    Start();
    banner->RequestAdMREC();
    const std::shared_ptr<engine::BannerView> first = banner->adMrec;
    banner->RequestAdMREC();
    EXPECT_EQ(Mrecs(), 2u);
    EXPECT_TRUE(first->isDestroyed());
    Seconds(1);
    EXPECT_EQ(LiveViews(), 1u);
    EXPECT_TRUE(banner->mrecHasLoaded);
    banner->OpenAdMREC();
    EXPECT_TRUE(banner->adMrec->isVisible());
    const std::shared_ptr<engine::BannerView> shown = banner->adMrec;
    banner->CloseAdMREC();
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_EQ(Mrecs(), 3u);
    EXPECT_EQ(LiveViews(), 1u);
}

// A death before the MREC loaded shows nothing and leaves the banner; retry without an MREC shown
// closes nothing and shows the banner again.
TEST_F(AdmobBannerRun, AnMrecNotLoadedYetIsNotShown) {
    Start(R"({"displayAds": {"mrec": {"latency": 3}}})");
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    Seconds(1);
    banner->OpenAdMREC();
    EXPECT_FALSE(banner->isShowingAdMREC);
    EXPECT_FALSE(banner->adMrec->isVisible());
    EXPECT_TRUE(banner->adBanner->isVisible());

    banner->CloseAdBanner();
    EXPECT_FALSE(banner->adBanner->isVisible());
    banner->CloseAdMREC();
    banner->OpenAdBanner();
    EXPECT_TRUE(banner->adBanner->isVisible());
    EXPECT_FALSE(banner->adMrec->isDestroyed()) << "the loading MREC is kept for the panel";
}

// Views show themselves when they load: a banner that finishes loading while the MREC is up is hidden
// again, and comes back with the close.
TEST_F(AdmobBannerRun, ABannerThatLoadsUnderTheMrecStaysHidden) {
    Start(R"({"displayAds": {"banner": {"latency": 2}}})");
    banner->RequestAdMREC();
    Seconds(1);
    banner->RequestAdBanner();
    banner->OpenAdMREC();
    Seconds(3);
    EXPECT_FALSE(banner->adBanner->isVisible());
    banner->CloseAdMREC();
    EXPECT_TRUE(banner->adBanner->isVisible());
}

// Each kind retries its failed loads after 2, 4 ... 64 s of game time, then every 64 s; a load resets
// the count.
class AdmobBannerBackOff : public AdmobBannerRun, public ::testing::WithParamInterface<bool> {};

TEST_P(AdmobBannerBackOff, FailedLoadsRetryWithACappedBackOff) {
    const bool mrec = GetParam();
    Start(R"({"displayAds": {"banner": {"latency": 0, "loads": ["fail","fail","fail","fail","fail","fail","fail"]},
                             "mrec": {"latency": 0, "loads": ["fail","fail","fail","fail","fail","fail","fail"]}}})");
    mrec ? banner->RequestAdMREC() : banner->RequestAdBanner();
    Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    std::vector<double> created;
    for (const auto& e : Created(mrec ? 250 : 50)) created.push_back(e.time);
    EXPECT_EQ(sdk_test::DelaysAfter(sdk_test::Times(sdk_test::kDisplayAds, "OnBannerAdLoadFailed"), created, 7),
              (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(created.size(), 8u);
    EXPECT_EQ(mrec ? banner->mrecLoadNumber : banner->bannerLoadNumber, 0);
    EXPECT_EQ(LiveViews(), 1u);
    EXPECT_EQ(mrec ? banner->mrecHasLoaded : banner->adBanner->isVisible(), true);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdmobBannerBackOff, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mrec" : "Banner"; });

// A request made while a retry waits takes its place: the old retry never fires.
TEST_F(AdmobBannerRun, ANewRequestReplacesAPendingRetry) {
    Start(R"({"displayAds": {"banner": {"latency": 0.25, "loads": ["fail"]}}})");
    banner->RequestAdBanner();
    Seconds(1);
    EXPECT_EQ(banner->bannerLoadNumber, 1);
    banner->RequestAdBanner();
    Seconds(5);
    EXPECT_EQ(Banners(), 2u);
    EXPECT_EQ(banner->bannerLoadNumber, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "====> Quorvane SDK: Banner failed to load: No fill. (code 3, domain display_ads)"));
}

// A press on a banner or MREC opens the ad's page: coming back must not start a resume interstitial.
class AdmobBannerClick : public AdmobBannerRun, public ::testing::WithParamInterface<bool> {};

TEST_P(AdmobBannerClick, AClickSkipsTheNextResumeAd) {
    Start();
    if (GetParam()) {
        ShowMrec();
    } else {
        banner->RequestAdBanner();
        Seconds(1);
    }
    EXPECT_FALSE(MediationManager::IsSkipResumeAds);
    TapPlaceholder(1);
    EXPECT_TRUE(MediationManager::IsSkipResumeAds);
    EXPECT_EQ(sdk_test::Entries(sdk_test::kDisplayAds, "OnAdClicked").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdmobBannerClick, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mrec" : "Banner"; });

// Paid events are reported as impressions of the kind that paid.
TEST_F(AdmobBannerRun, PaidEventsAreImpressionsOfTheirKind) {
    Start();
    banner->RequestAdBanner();
    Seconds(1);
    ShowMrec();
    Seconds(1);
    EXPECT_EQ(ImpressionFormats(), (std::vector<std::string>{"Banner", "MREC"}));
    EXPECT_EQ(sdk_test::Entries(engine::ServiceEventLog::kAttribution, "LogAdRevenue").size(), 2u);
}

// A replaced view's late events change nothing: no retry, no click flag, no impression.
TEST_F(AdmobBannerRun, EventsOfAReplacedViewAreIgnored) {
    Start();
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    const std::shared_ptr<engine::BannerView> oldBanner = banner->adBanner, oldMrec = banner->adMrec;
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    Seconds(1);
    const engine::AdValue paid{12500, "USD"};
    for (const std::shared_ptr<engine::BannerView>& old : {oldBanner, oldMrec}) {
        old->OnBannerAdLoadFailed.Invoke(engine::AdError{3, "display_ads", "No fill."});
        old->OnAdClicked.Invoke();
        old->OnAdPaid.Invoke(std::optional<engine::AdValue>(paid));
    }
    banner->RequestAdMREC();  // loaded: refused
    EXPECT_TRUE(banner->mrecHasLoaded);
    Seconds(5);
    EXPECT_EQ(banner->bannerLoadNumber, 0);
    EXPECT_EQ(banner->mrecLoadNumber, 0);
    EXPECT_FALSE(MediationManager::IsSkipResumeAds);
    EXPECT_EQ(Banners(), 2u);
    EXPECT_EQ(Mrecs(), 2u);
    EXPECT_EQ(ImpressionFormats(), (std::vector<std::string>{"Banner"})) << "only the live banner's own impression";
}

// The MREC never stays over the lobby: a level reload keeps it, any other scene closes it.
TEST_F(AdmobBannerRun, LeavingTheLevelSceneClosesTheMrec) {
    Start();
    engine::SceneManager::Register("MainScene", [](engine::Scene&) {});
    engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("MainScene");
    Seconds(kFrame);
    banner->RequestAdBanner();
    ShowMrec();
    engine::SceneManager::LoadScene("MainScene");
    Seconds(kFrame);
    EXPECT_TRUE(banner->isShowingAdMREC);
    engine::SceneManager::LoadScene("LobbyScene");
    Seconds(kFrame);
    EXPECT_FALSE(banner->isShowingAdMREC);
    EXPECT_EQ(banner->adMrec, nullptr);
    EXPECT_TRUE(banner->adBanner->isVisible());
}

// Destroying the component destroys its views and ends its retries.
TEST_F(AdmobBannerRun, DestructionEndsViewsAndRetries) {
    Start(R"({"displayAds": {"banner": {"latency": 0, "fill": false}}})");
    banner->RequestAdBanner();
    banner->RequestAdMREC();
    Seconds(1);
    EXPECT_EQ(LiveViews(), 2u);
    engine::Destroy(&banner->gameObject());
    Seconds(10);
    EXPECT_EQ(LiveViews(), 0u);
    EXPECT_EQ(Banners(), 1u);
}

// The mediation banner: a click and leaving the app each set the resume-skip flag; a load resets the
// failure count, a failure raises it; presenting and dismissing only log.
namespace {

class MediationBannerEvents : public sdk_test::MediationFixture {};

}  // namespace

TEST_F(MediationBannerEvents, EachEventIsHandledAsItsKindSays) {
    Start();
    engine::AdMediation& sdk = engine::Services::mediation();
    engine::MediationAdInfo info;
    info.adNetwork = "TestNetwork";
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool skips;
        int retry;
    };
    const Case cases[] = {
        {"loaded", [&] { sdk.OnBannerLoaded.Invoke(info); }, false, 0},
        {"load failed", [&] { sdk.OnBannerLoadFailed.Invoke(engine::MediationError{509, "No fill"}); }, false, 3},
        {"clicked", [&] { sdk.OnBannerClicked.Invoke(info); }, true, 2},
        {"screen presented", [&] { sdk.OnBannerScreenPresented.Invoke(info); }, false, 2},
        {"screen dismissed", [&] { sdk.OnBannerScreenDismissed.Invoke(info); }, false, 2},
        {"left application", [&] { sdk.OnBannerLeftApplication.Invoke(info); }, true, 2},
    };
    for (const Case& c : cases) {
        MediationManager::IsSkipResumeAds = false;
        manager->_bannerAd->_retryAttempt = 2;
        const std::size_t lines = log.Lines().size();
        c.raise();
        EXPECT_EQ(MediationManager::IsSkipResumeAds, c.skips) << c.name;
        EXPECT_EQ(manager->_bannerAd->_retryAttempt, c.retry) << c.name;
        EXPECT_GT(log.Lines().size(), lines) << c.name << " writes a line";
    }
}

// While a full-screen ad is up neither view is on screen; after it, each shows as the game last asked
// it to: what was up comes back, what was closed or opened meanwhile follows that call, and a banner
// that loaded under the ad comes up with its close.
namespace {

using Call = void (*)(AdmobBanner&);

struct Covered {
    const char* name;
    Call load;    // before the ad, given 1 s to load
    Call loaded;  // then, still before the ad
    Call during;  // while the ad is up
    bool banner, mrec;  // on screen once the ad has closed
};

void PrintTo(const Covered& c, std::ostream* os) { *os << c.name; }

class AdmobBannerUnderAnAd : public AdmobBannerRun, public ::testing::WithParamInterface<Covered> {};

void Nothing(AdmobBanner&) {}
void RequestBanner(AdmobBanner& b) { b.RequestAdBanner(); }
void RequestBoth(AdmobBanner& b) {
    b.RequestAdBanner();
    b.RequestAdMREC();
}
void OpenBanner(AdmobBanner& b) { b.OpenAdBanner(); }
void CloseBanner(AdmobBanner& b) { b.CloseAdBanner(); }
void OpenMrec(AdmobBanner& b) { b.OpenAdMREC(); }
void CloseMrec(AdmobBanner& b) { b.CloseAdMREC(); }

}  // namespace

TEST_P(AdmobBannerUnderAnAd, NoViewIsOnScreenAndEachComesBackAsAsked) {
    const Covered& c = GetParam();
    Start();
    engine::SceneObject* o = engine::CreateObject("MediationManager");
    o->AddComponent<QuorvaneSDK::Interstitials>();
    o->AddComponent<QuorvaneSDK::Rewarded>();
    o->AddComponent<QuorvaneSDK::Banner>();
    MediationManager* mediation = o->AddComponent<MediationManager>();
    c.load(*banner);
    Seconds(1);
    c.loaded(*banner);
    mediation->ToggleIsShowingAds(true);
    c.during(*banner);
    Seconds(1);
    auto visible = [](const std::shared_ptr<engine::BannerView>& v) { return v && v->isVisible(); };
    EXPECT_FALSE(visible(banner->adBanner)) << "the banner over the ad";
    EXPECT_FALSE(visible(banner->adMrec)) << "the MREC over the ad";
    EXPECT_TRUE(engine::Services::simulators().overlay().visiblePlaceholders().empty());
    mediation->ToggleIsShowingAds(false);
    EXPECT_EQ(visible(banner->adBanner), c.banner);
    EXPECT_EQ(visible(banner->adMrec), c.mrec);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, AdmobBannerUnderAnAd,
    ::testing::Values(Covered{"BannerUp", RequestBanner, Nothing, Nothing, true, false},
                      Covered{"BannerClosedMeanwhile", RequestBanner, Nothing, CloseBanner, false, false},
                      Covered{"ClosedBannerOpenedMeanwhile", RequestBanner, CloseBanner, OpenBanner, true, false},
                      Covered{"ClosedBannerStaysClosed", RequestBanner, CloseBanner, Nothing, false, false},
                      Covered{"BannerRequestedMeanwhile", Nothing, Nothing, RequestBanner, true, false},
                      Covered{"MrecOpenedMeanwhile", RequestBoth, Nothing, OpenMrec, false, true},
                      Covered{"MrecUp", RequestBoth, OpenMrec, Nothing, false, true},
                      Covered{"MrecClosedMeanwhile", RequestBoth, OpenMrec, CloseMrec, true, false}),
    [](const auto& info) { return std::string(info.param.name); });
