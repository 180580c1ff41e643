// The simulated mediation SDK through its interface: load and show orders, failures, reward timings,
// focus reports, the time scale, and pointers blocked under a full-screen ad.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/simulation/mediation_simulator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Plays a game's part against the simulated mediation SDK: initialise, load, show, then read the
// order of events from the log. Initialisation has to finish before a load can succeed, and an
// interstitial has to be loaded anew for each show, while rewarded videos load without being
// asked. The JSON profile picks the outcomes, the ad lengths, the reward and focus order and how
// an ad closes. Where an event of the same name may already be in the log, a test notes the log
// size first and searches from there.
constexpr const char* kMediation = ServiceEventLog::kMediation;

class MediationTest : public ServiceTest {
protected:
    AdMediation& sdk() { return Services::mediation(); }
    // Needed before loads, which fail with code 510 until then. A failed wait ends only this
    // helper, since ASSERT returns from the function it stands in.
    void InitAndWait() {
        sdk().Init("app-key");
        ASSERT_TRUE(StepUntilEvent(kMediation, "OnInitializationCompleted"));
    }
    void LoadInterstitialAndWait() {
        sdk().LoadInterstitial();
        ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialReady"));
    }
};

TEST_F(MediationTest, LoadAndShowInterstitialInOrder) {
    Start(R"({"mediation": {"interstitial": {"length": 2}}})");
    InitAndWait();
    LoadInterstitialAndWait();
    EXPECT_TRUE(sdk().IsInterstitialReady());
    sdk().ShowInterstitial();
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClosed"));
    // With this profile focus comes back after the close event, so one more frame is stepped to
    // have it in the log.
    run().Step();
    EXPECT_EQ(Events(kMediation, {"OnInterstitial", "ApplicationFocus", "OnImpression"}),
              (std::vector<std::string>{"OnInterstitialReady", "ApplicationFocus(false)", "OnInterstitialOpened",
                                        "OnInterstitialShowSucceeded", "OnImpressionDataReady", "OnInterstitialClosed",
                                        "ApplicationFocus(true)"}));
    EXPECT_FALSE(sdk().IsInterstitialReady()) << "a shown interstitial is used up";
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(MediationTest, InterstitialShowsForItsLengthOnUnscaledTimeEvenAtTimeScaleZero) {
    Start(R"({"mediation": {"interstitial": {"length": 3}}})");
    InitAndWait();
    LoadInterstitialAndWait();
    Time::SetTimeScale(0);
    const float gameTime = Time::time();
    sdk().ShowInterstitial();
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialOpened", 1));
    const double opened = log().entries().back().time;
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClosed", 5));
    double closed = 0;
    for (auto& e : log().entries())
        if (e.name == "OnInterstitialClosed") closed = e.time;
    // The tolerance is one and a half frames at 60 a second, 0.025 seconds, as both events can
    // only fall on frame boundaries.
    EXPECT_NEAR(closed - opened, 3.0, 1.5 / 60);
    EXPECT_EQ(Time::time(), gameTime) << "game time stood still all along";
}

TEST_F(MediationTest, LoadOutcomesFollowTheProfileSequenceThenTheFill) {
    Start(R"({"mediation": {"interstitial": {"loads": ["fail", "fail", "ok"], "fill": false}}})");
    InitAndWait();
    // The first three rounds take fail, fail and ok from the list. The fourth finds the list used
    // up and falls back on fill, which is false, so it fails too.
    for (int i = 0; i < 4; ++i) {
        // Entries before this index belong to earlier rounds and must not end this round's wait.
        const std::size_t from = log().entries().size();
        sdk().LoadInterstitial();
        ASSERT_TRUE(run().StepUntil([&] {
            return HasEvent(kMediation, "OnInterstitialReady", from) || HasEvent(kMediation, "OnInterstitialLoadFailed", from);
        }, 60));
        // A ready ad is shown and closed so that the next round starts with nothing loaded.
        if (HasEvent(kMediation, "OnInterstitialReady", from)) {
            sdk().ShowInterstitial();
            ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClosed", 10, from));
        }
    }
    EXPECT_EQ(Events(kMediation, {"OnInterstitialReady", "OnInterstitialLoadFailed"}),
              (std::vector<std::string>{"OnInterstitialLoadFailed", "OnInterstitialLoadFailed", "OnInterstitialReady",
                                        "OnInterstitialLoadFailed"}));
}

TEST_F(MediationTest, ShowFailuresAndShowsWithoutAnAd) {
    Start(R"({"mediation": {"interstitial": {"shows": ["fail"]}}})");
    InitAndWait();
    // Failing for want of an ad must not use up the profile's one "fail"; otherwise the second
    // show would open the ad.
    sdk().ShowInterstitial();  // nothing loaded
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialShowFailed"));
    LoadInterstitialAndWait();
    const std::size_t from = log().entries().size();
    sdk().ShowInterstitial();  // the profile's failed show
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialShowFailed", 1, from));
    EXPECT_FALSE(HasEvent(kMediation, "OnInterstitialOpened"));
    EXPECT_FALSE(sdk().IsInterstitialReady()) << "the ad is gone until the next load";
    EXPECT_FALSE(sims().CloseButton()) << "no test ad on screen";
}

TEST_F(MediationTest, RewardTimings) {
    struct Case {
        const char* timing;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"beforeClose", {"OnRewardedVideoOpened", "OnRewardedVideoRewarded", "OnRewardedVideoClosed"}},
        {"afterClose", {"OnRewardedVideoOpened", "OnRewardedVideoClosed", "OnRewardedVideoRewarded"}},
        {"never", {"OnRewardedVideoOpened", "OnRewardedVideoClosed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timing);
        // Doubled braces come out of the format as single ones, and the plain pair takes the
        // timing, as in "reward": "never".
        Start(fmt::format(R"({{"mediation": {{"reward": "{}", "rewarded": {{"length": 1}}, "focus": "none"}}}})", c.timing));
        InitAndWait();
        ASSERT_TRUE(StepUntilEvent(kMediation, "OnRewardedVideoAvailable")) << "rewarded videos load by themselves";
        EXPECT_TRUE(sdk().IsRewardedVideoAvailable());
        sdk().ShowRewardedVideo();
        ASSERT_TRUE(StepUntilEvent(kMediation, "OnRewardedVideoClosed", 3));
        // Catches a reward that follows the close, and in the never case shows that none does.
        run().Step(3);
        EXPECT_EQ(Events(kMediation, {"OnRewardedVideoOpened", "OnRewardedVideoRewarded", "OnRewardedVideoClosed"}), c.order);
        TearDown();
    }
}

TEST_F(MediationTest, ClosingARewardedVideoEarlyGrantsNoReward) {
    Start(R"({"mediation": {"close": "button", "rewarded": {"length": 10}}})");
    InitAndWait();
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnRewardedVideoAvailable"));
    sdk().ShowRewardedVideo();
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnRewardedVideoOpened"));
    run().Step(60);
    ASSERT_NE(sims().CloseButton(), nullptr);
    run().Tap(*sims().CloseButton(), 1);
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnRewardedVideoClosed", 1));
    // 700 frames are about 11.7 seconds, more than the whole 10-second video, so a reward still
    // tied to the countdown would have shown up.
    run().Step(700);
    EXPECT_FALSE(HasEvent(kMediation, "OnRewardedVideoRewarded"));
}

TEST_F(MediationTest, ButtonAdsWaitForTheirCloseButton) {
    Start(R"({"mediation": {"close": "button", "interstitial": {"length": 1}}})");
    InitAndWait();
    LoadInterstitialAndWait();
    sdk().ShowInterstitial();
    // 300 frames are 5 seconds, five times the ad's length.
    run().Step(300);
    EXPECT_FALSE(HasEvent(kMediation, "OnInterstitialClosed")) << "the countdown ended; the ad waits";
    run().Tap(*sims().overlay().fullScreenBody(), 1);
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClicked", 0.1)) << "a press on the ad is a click";
    EXPECT_TRUE(sims().fullScreen().showing());
    ASSERT_NE(sims().CloseButton(), nullptr);
    run().Tap(*sims().CloseButton(), 1);
    EXPECT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClosed", 0.1));
}

TEST_F(MediationTest, FocusReturnsBeforeOrAfterTheCloseEvent) {
    struct Case {
        const char* focus;
        std::vector<std::string> order;  // what the game sees: its focus hook and the close handler
    };
    const Case cases[] = {
        {"beforeClose", {"focus(false)", "focus(true)", "closed"}},
        {"afterClose", {"focus(false)", "closed", "focus(true)"}},
        {"none", {"closed"}},
    };
    struct FocusProbe : Component {
        std::vector<std::string>* seen = nullptr;
        void OnApplicationFocus(bool focused) override { seen->push_back(focused ? "focus(true)" : "focus(false)"); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        Start(fmt::format(R"({{"mediation": {{"focus": "{}", "interstitial": {{"length": 1}}}}}})", c.focus));
        // The probe and the close handler both append here, which makes the order of hook and
        // event comparable. Both refer to this vector, so the round tears the services down before
        // it goes out of scope.
        std::vector<std::string> seen;
        CreateObject("probe")->AddComponent<FocusProbe>()->seen = &seen;
        sdk().OnInterstitialClosed.Add([&](const MediationAdInfo&) { seen.push_back("closed"); });
        InitAndWait();
        LoadInterstitialAndWait();
        sdk().ShowInterstitial();
        ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClosed", 3));
        // Three more frames let a focus return that follows the close arrive.
        run().Step(3);
        EXPECT_EQ(seen, c.order);
        TearDown();
    }
}

TEST_F(MediationTest, FullScreenAdsBlockPointersToTheGameBeneath) {
    Start(R"({"mediation": {"interstitial": {"length": 2}}})");
    SceneObject* canvas = CreateObject("GameCanvas");
    canvas->AddComponent<Canvas>();
    SceneObject* play = CreateObject("Play", canvas);
    auto* rt = play->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 300};
    play->AddComponent<Image>();
    int clicks = 0;
    play->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    // A first press with no ad up proves that the button reacts, so a later press without effect
    // can be put down to the ad.
    run().Tap(*play, 1);
    run().Step();
    ASSERT_EQ(clicks, 1) << "the button works with no ad up";

    InitAndWait();
    LoadInterstitialAndWait();
    sdk().ShowInterstitial();
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialOpened"));
    EXPECT_TRUE(Services::blocksGame());
    run().Tap(*play, 1);
    run().Step();
    EXPECT_EQ(clicks, 1) << "the test ad took the press";
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialClosed"));
    run().Step();
    EXPECT_FALSE(Services::blocksGame());
    run().Tap(*play, 1);
    run().Step();
    // One click from before the ad and one from after; the press during the ad was dropped, not
    // kept for later.
    EXPECT_EQ(clicks, 2);
}

TEST_F(MediationTest, BannerLoadsAsAPlaceholderAndReportsClicks) {
    Start();
    InitAndWait();
    sdk().LoadBanner({390, 50, true, "CUSTOM"}, MediationBannerPosition::Bottom);
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnBannerLoaded"));
    // The cast is for bannerPlaceholder, whose result the overlay turns into the scene object.
    auto& sim = static_cast<MediationSimulator&>(sdk());
    SceneObject* banner = sims().overlay().placeholder(sim.bannerPlaceholder());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    const Rect r = banner->GetComponent<RectTransform>()->ScreenRect();
    // (540 - 390) / 2 puts the left edge at 75, and y 0 is the bottom edge of the screen.
    EXPECT_EQ(r, (Rect{(540 - 390) / 2.0f, 0, 390, 50})) << "bottom centre, 1 dp = 1 px at 160 dpi";
    run().Tap(*banner, 1);
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnBannerLeftApplication", 0.1));
    EXPECT_EQ(Events(kMediation, {"OnBanner"}),
              (std::vector<std::string>{"OnBannerLoaded", "OnBannerClicked", "OnBannerLeftApplication"}));
    // Hiding takes effect within the call, with no frame stepped, and the object is switched off
    // rather than destroyed.
    sdk().HideBanner();
    EXPECT_FALSE(banner->activeInHierarchy());
}

TEST_F(MediationTest, InitAnswersOnceAndLoadsBeforeInitFail) {
    Start();
    sdk().LoadInterstitial();
    ASSERT_TRUE(StepUntilEvent(kMediation, "OnInterstitialLoadFailed"));
    EXPECT_EQ(log().entries().back().params["code"], 510);
    // The second call adds no completion event; the 30 frames would give one time to appear.
    sdk().Init("k");
    sdk().Init("k");
    run().Step(30);
    EXPECT_EQ(Events(kMediation, {"OnInitializationCompleted"}).size(), 1u);
}

}  // namespace
