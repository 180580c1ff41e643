// The shipped scenes from "BootScene" on, at the game's 0.02 s step, with the simulated SDKs: what a
// full-screen ad does to the resume interstitials and to the banner views beneath it, and when the
// consent step holds the game still. Presses go through the pointer routing, focus changes through
// the platform's report, as a phone's would.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/services/simulation/test_ad_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/lobby_controller.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "sdk/mediation/mediation_manager.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/sdk/service_calls.h"

using QuorvaneSDK::MediationManager;

namespace {

constexpr float kGameStep = 0.02f;
constexpr int kPatience = 3000;  // frames: 60 s of game time

class BootAds : public sdk_test::SdkFixture {
protected:
    // The game from its boot on `profile`, on the stored progress `prefs` (key, value).
    void Launch(std::string_view profile, std::initializer_list<std::pair<const char*, int>> prefs) {
        engine::PreferencesStore& store = engine::PreferencesStore::Default();
        for (const auto& [key, value] : prefs) store.SetInt(key, value);
        store.Save();
        Boot(profile, kGameStep);
        ASSERT_TRUE(runner->StartScene("BootScene"));
    }
    static engine::TestAdOverlay& Overlay() { return engine::Services::simulators().overlay(); }
    static bool AdUp(const char* kind) { return Overlay().fullScreenKind().rfind(kind, 0) == 0; }
    static bool Covered() {
        const auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
        const engine::SceneObject* cover = cutout ? cutout->Overlay() : nullptr;
        return cover && cover->activeInHierarchy();
    }
    // Steps until `condition` holds, checking `each` after every frame on the way.
    testing::AssertionResult Until(const char* what, const std::function<bool()>& condition) {
        for (int i = 0; i < kPatience; ++i) {
            if (condition()) return testing::AssertionSuccess();
            runner->Step();
            if (each) each();
        }
        return testing::AssertionFailure() << "never " << what;
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runner->Step();
            if (each) each();
        }
    }
    // The player switches to another app for a moment and comes back.
    void LeaveAndReturn() {
        engine::Application::ReportFocus(false);
        Frames(5);
        engine::Application::ReportFocus(true);
        Frames(1);
    }
    static std::size_t InterstitialShowCalls() {
        return sdk_test::Entries(engine::ServiceEventLog::kMediation, "ShowInterstitial").size();
    }
    // The labels of the banner and MREC placeholders on screen.
    static std::vector<std::string> ViewsOnScreen() {
        std::vector<std::string> out;
        for (engine::SceneObject* p : Overlay().visiblePlaceholders()) {
            const auto* label = p->GetComponentInChildren<engine::Text>();
            out.push_back(label ? label->text : p->name());
        }
        return out;
    }
    static bool OnScreen(const std::string& label) {
        for (const std::string& shown : ViewsOnScreen())
            if (shown.rfind(label, 0) == 0) return true;
        return false;
    }
    void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        runner->Tap(button->gameObject(), 0);
    }

    std::function<void()> each;
};

}  // namespace

// A returning player (level 3, second launch): the app-open ad shows during the boot. Leaving and
// coming back while it is up asks for nothing, however often; its own focus coming back as it closes
// uses up the start-up's skip; so the first time the player leaves the lobby and returns, the resume
// interstitial shows.
TEST_F(BootAds, TheAppOpenAdIsAFullScreenAdAndItsCloseUsesUpTheStartUpSkip) {
    Launch("{}", {{"#new_game", 1}, {"#level", 3}, {"#app_open", 1}});
    ASSERT_TRUE(Until("the app-open ad", [] { return AdUp("App open"); }));
    EXPECT_TRUE(MediationManager::IsShowingAds);
    for (int i = 0; i < 2; ++i) {
        LeaveAndReturn();
        Frames(50);
    }
    EXPECT_EQ(InterstitialShowCalls(), 0u) << "a resume interstitial asked for over the app-open ad";

    ASSERT_TRUE(Until("the lobby, the ad closed", [] {
        return engine::SceneManager::ActiveScene().name() == "LobbyScene" && !Overlay().fullScreenShown() && !Covered();
    }));
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_EQ(InterstitialShowCalls(), 0u);
    Frames(50);
    LeaveAndReturn();
    Frames(30);
    EXPECT_EQ(InterstitialShowCalls(), 1u) << "the player's first return after the ad was swallowed";
    EXPECT_TRUE(Until("the resume interstitial", [] { return AdUp("Interstitial"); }));
}

// An app-open ad that fails to open was never on screen: nothing stays marked as showing, and the
// lobby's banner comes.
TEST_F(BootAds, AnAppOpenAdThatFailsToOpenLeavesNoAdOnScreen) {
    Launch(R"({"displayAds": {"appOpen": {"shows": ["fail"]}}})", {{"#new_game", 1}, {"#level", 3}, {"#app_open", 1}});
    ASSERT_TRUE(Until("the failed show", [] {
        return !sdk_test::Entries(sdk_test::kDisplayAds, "OnAdFullScreenContentFailed").empty();
    }));
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_TRUE(Until("the lobby with its banner", [] {
        return engine::SceneManager::ActiveScene().name() == "LobbyScene" && !Covered() && OnScreen("Test banner 256");
    }));
}

// An app-open ad longer than the boot: the boot hands over under it and its manager goes, but the ad
// stays up until it closes, and only then do the lobby's banner and the resume interstitials come back.
TEST_F(BootAds, AnAppOpenAdThatOutlastsTheBootStillEndsAsAFullScreenAd) {
    Launch(R"({"displayAds": {"appOpen": {"length": 20}}})", {{"#new_game", 1}, {"#level", 3}, {"#app_open", 1}});
    ASSERT_TRUE(Until("the app-open ad", [] { return AdUp("App open"); }));
    ASSERT_TRUE(Until("the lobby under the ad", [] {
        return engine::SceneManager::ActiveScene().name() == "LobbyScene" && !Covered();
    }));
    Frames(50);
    EXPECT_TRUE(AdUp("App open"));
    EXPECT_TRUE(MediationManager::IsShowingAds);
    EXPECT_FALSE(OnScreen("Test banner")) << "a banner over the app-open ad";
    ASSERT_TRUE(Until("the ad closed", [] { return !Overlay().fullScreenShown(); }));
    Frames(1);
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_TRUE(OnScreen("Test banner 256")) << "the lobby's banner after the ad";
    Frames(60);
    LeaveAndReturn();
    Frames(30);
    EXPECT_EQ(InterstitialShowCalls(), 1u);
}

// The lobby's banner, the mediation banner and the failed panel's MREC are never on screen with a
// full-screen ad: the death's interstitial comes over the banners, the failed panel opens its MREC
// under it, and the home interstitial covers the lobby as it loads and asks for its new banner. Each
// view is back once the ad has closed.
TEST_F(BootAds, BannersAndTheMrecStayOffTheScreenWhileAFullScreenAdIsUp) {
    // One try left: the death opens the interstitial gate; no pacing between interstitials.
    Launch(R"({"remoteConfig": {"values": {"ads_interval": 0}}})", {{"#new_game", 1}, {"#die", 1}});
    // "<ad> with <view>" for each view seen on screen with a full-screen ad, and the first frame.
    std::map<std::string, long long> together;
    each = [&together] {
        if (!Overlay().fullScreenShown()) return;
        for (const std::string& view : ViewsOnScreen())
            together.emplace(Overlay().fullScreenKind() + " with " + view, engine::Time::frameCount());
    };
    const LobbyController* lobby = nullptr;
    ASSERT_TRUE(Until("the lobby", [&lobby] {
        lobby = engine::FindFirstActive<LobbyController>();
        return lobby && !Covered() && OnScreen("Test banner 256");
    }));
    EXPECT_TRUE(OnScreen("Test banner 390")) << "the mediation banner";
    Tap(lobby->btn_play);
    GameController* game = nullptr;
    ASSERT_TRUE(Until("level 1 under way", [&game] {
        game = engine::FindFirstActive<GameController>();
        return game && game->isRunning && !Covered();
    }));
    runner->Press(game->btn_right->gameObject(), 1);
    ASSERT_TRUE(Until("the death", [game] { return !game->isRunning; }));
    runner->Release(game->btn_right->gameObject(), 1);

    ASSERT_TRUE(Until("the death's interstitial", [] { return AdUp("Interstitial"); }));
    ASSERT_TRUE(Until("the failed panel under it", [game] { return game->wg_Failed->activeInHierarchy(); }));
    EXPECT_TRUE(Overlay().fullScreenShown()) << "the panel opened after the ad: nothing was under it";
    ASSERT_TRUE(Until("the interstitial closed", [] { return !Overlay().fullScreenShown(); }));
    Frames(1);
    EXPECT_TRUE(OnScreen("Test MREC")) << "the panel's MREC after the ad";
    EXPECT_FALSE(OnScreen("Test banner 256")) << "the MREC keeps the banner hidden";
    EXPECT_TRUE(OnScreen("Test banner 390"));

    ASSERT_TRUE(Until("the failed panel clear", [] { return !Covered(); }));
    Tap(game->btn_retry);
    ASSERT_TRUE(Until("the level again", [game] { return !game->wg_Failed->activeInHierarchy() && !Covered(); }));
    EXPECT_TRUE(OnScreen("Test banner 256")) << "the banner back after the MREC";
    Tap(game->btn_home);
    ASSERT_TRUE(Until("the home interstitial", [] { return AdUp("Interstitial"); }));
    ASSERT_TRUE(Until("the lobby under it", [] {
        return engine::SceneManager::ActiveScene().name() == "LobbyScene" && !Covered();
    }));
    // The lobby's new banner has loaded (0.5 s) under the ad.
    Frames(50);
    ASSERT_TRUE(Overlay().fullScreenShown());
    ASSERT_TRUE(Until("the home interstitial closed", [] { return !Overlay().fullScreenShown(); }));
    Frames(1);
    EXPECT_TRUE(OnScreen("Test banner 256")) << "the lobby's banner after the ad";
    EXPECT_TRUE(OnScreen("Test banner 390"));
    EXPECT_FALSE(OnScreen("Test MREC"));
    EXPECT_EQ(together, (std::map<std::string, long long>{}));
}

// The consent step stops the game only while its form is on screen: on a slow network with no form,
// never (the step can end mid-level); with a form, on exactly the frames it is up.
struct ConsentCase {
    const char* name;
    const char* profile;
    bool form;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentStep : public BootAds, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentStep, TheGameStopsOnlyWhileTheConsentFormIsOnScreen) {
    const ConsentCase& c = GetParam();
    std::ifstream file(std::string(GREMBLE_SOURCE_DIR "/content/services/") + c.profile);
    const std::string profile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(profile.empty()) << c.profile;
    Launch(profile, {});
    int stopped = 0, formUp = 0, mismatched = 0;
    each = [&] {
        const bool stoppedNow = engine::Time::timeScale() == 0, up = Overlay().consentShown();
        stopped += stoppedNow;
        formUp += up;
        mismatched += stoppedNow != up;
        // The player answers the form after a second.
        if (up && formUp == 50) runner->Tap(*engine::Services::simulators().AcceptButton(), 0);
    };
    Frames(1000);
    EXPECT_EQ(mismatched, 0) << stopped << " frames stopped, " << formUp << " with the form up";
    EXPECT_EQ(formUp > 0, c.form);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "LobbyScene");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ConsentStep,
                         testing::Values(ConsentCase{"SlowNoForm", "slow.json", false},
                                         ConsentCase{"FormRequired", "consent-required.json", true}),
                         [](const testing::TestParamInfo<ConsentCase>& i) { return std::string(i.param.name); });
