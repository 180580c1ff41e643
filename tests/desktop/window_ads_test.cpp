// The real game from its boot in the window under Xvfb, with the simulated ad and consent SDKs of a
// services profile (the window and its probes: tests/desktop/game_window.h).
//
// Skipped when Xvfb or xdotool is not installed.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/simulation/test_ad_overlay.h"
#include "tests/desktop/game_window.h"

// Named rather than anonymous: the unity build joins this file with the other window tests.
namespace window_ads {

using namespace game_window;
using engine::TestAdOverlay;

std::vector<Probe> FullScreenProbes(const Seen& s) {
    return {{"the test-ad screen", 20, 20, TestAdOverlay::kScreenColor},
            {"the screen under the title", 20, s.frame.height - 60, TestAdOverlay::kScreenColor},
            Inside("the close button", s.Rect("btn_close"), TestAdOverlay::kCloseColor)};
}

// A game with one try left: its next death opens the interstitial gate. The remote value lets the
// interstitial show at any time after the start.
constexpr const char* kOneTryLeft = R"({"#new_game": 1, "#die": 1})";
constexpr const char* kNoPacing = R"({"ads_interval": 0})";

struct DeathCase {
    const char* name;
    const char* profile;
    bool interstitial;  // whether the test ad screen shows after the death
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class DeathInTheWindow : public GameWindow, public testing::WithParamInterface<DeathCase> {};

TEST_P(DeathInTheWindow, TheInterstitialShowsIfFilledAndPlayGoesOn) {
    const DeathCase& c = GetParam();
    SeedPreferences(kOneTryLeft);
    ASSERT_NO_FATAL_FAILURE(Launch(c.profile, kNoPacing));
    Seen playing;
    ASSERT_NO_FATAL_FAILURE(PlayFromLobby(playing));
    if (c.interstitial) {
        // The lobby's display banner stays up in the level: the top bar keeps below it.
        ClearOfTheView({Playing, "Test banner 256", TestAdOverlay::kBannerColor}, {"btn_home", "btn_quit", "txt_level"},
                       "window_level_banner", playing);
    }
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheSpikes(playing));

    if (c.interstitial) {
        Seen ad;
        ASSERT_TRUE(Until("the test-ad screen", AdUp, ad));
        EXPECT_EQ(ad["full_screen_kind"].rfind("Interstitial", 0), 0u) << ad["full_screen_kind"];
        Press(ad, "btn_close");
        Picture("window_interstitial", ad, FullScreenProbes(ad));
        Seen closed;
        ASSERT_TRUE(Until("the test-ad screen closed", AdGone, closed));
        // The button, not the ad's own countdown, closed it: the SDK log's clock (the game's
        // unscaled time) shows it closed before its length ran out.
        const auto profile = nlohmann::json::parse(std::ifstream(kServices / c.profile));
        const double length = profile["mediation"]["interstitial"]["length"];
        const auto opened = EventTime("OnInterstitialOpened"), gone = EventTime("OnInterstitialClosed");
        ASSERT_TRUE(opened && gone) << "no interstitial in services.jsonl";
        EXPECT_LT(*gone - *opened, length);
    }
    // Nothing full-screen from here to the failed panel: no interstitial when none fills, and the
    // close press reaches nothing beneath (the skip button there would start a rewarded video).
    Seen failed;
    ASSERT_TRUE(Until("the failed panel", FailedPanel, failed,
                      [](const Seen& s) { EXPECT_TRUE(AdGone(s)) << "a full-screen ad: " << s["full_screen_kind"]; }));
    if (c.interstitial) {
        // The MREC comes up over the panel, between its card and the retry button.
        ClearOfTheView({FailedPanel, "Test MREC", TestAdOverlay::kMrecColor}, {"failed_panel", "txt_tryCount", "btn_retry"},
                       "window_failed_mrec", failed);
    } else {
        // With no ads the band between the card and the retry button shows the dimmed level.
        EXPECT_TRUE(failed.Is("placeholders", "0")) << failed["placeholder_1"];
        Picture("flow_failed", failed, {});
    }
    Press(failed, "btn_retry");
    Seen again;
    ASSERT_TRUE(Until("the level again", Playing, again));
    ExpectTheCharacterMoves(again);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DeathInTheWindow,
                         testing::Values(DeathCase{"Default", "profile.json", true},
                                         DeathCase{"NoFill", "no-fill.json", false}),
                         [](const testing::TestParamInfo<DeathCase>& i) { return std::string(i.param.name); });

// Home from a level with the interstitial gate open: the home interstitial covers the lobby as it
// loads beneath, and the lobby's new banner, which loads half a second later, waits for the close, as
// does the mediation banner; no banner or MREC is ever drawn over a full-screen ad.
TEST_F(GameWindow, TheHomeInterstitialCoversTheLobbyAndItsBannersComeAfterIt) {
    SeedPreferences(kOneTryLeft);
    ASSERT_NO_FATAL_FAILURE(Launch("profile.json", kNoPacing));
    bool seenTogether = false;  // reported once
    auto noViewOverAnAd = [&seenTogether](const Seen& s) {
        if (!AdUp(s) || s.Is("placeholders", "0") || seenTogether) return;
        seenTogether = true;
        ADD_FAILURE() << s["full_screen_kind"] << " with " << s["placeholder_1"] << " on screen";
    };
    Seen playing;
    ASSERT_NO_FATAL_FAILURE(PlayFromLobby(playing));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheSpikes(playing));
    Seen ad;
    ASSERT_TRUE(Until("the death's interstitial", AdUp, ad, noViewOverAnAd));
    Press(ad, "btn_close");
    Seen failed;
    ASSERT_TRUE(Until("the failed panel", FailedPanel, failed, noViewOverAnAd));
    Press(failed, "btn_retry");
    Seen again;
    ASSERT_TRUE(Until("the level again", Playing, again));
    Press(again, "btn_home");

    Seen home;
    auto overTheLobby = [this](const Seen& s) { return AdUp(s) && s.Is("scene", "LobbyScene") && LastBannerLoaded(); };
    ASSERT_TRUE(Until("the home interstitial over the lobby, its banner loaded", overTheLobby, home, noViewOverAnAd));
    Picture("window_home_interstitial", home, FullScreenProbes(home));
    Press(home, "btn_close");
    Seen lobby;
    auto bothBanners = [](const Seen& s) {
        return InTheLobby(s) && Shown(s, "Test banner 256") && Shown(s, "Test banner 390");
    };
    EXPECT_TRUE(Until("the lobby with both banners", bothBanners, lobby, noViewOverAnAd));
}

// The first launch where consent is required: the dialog, then (the remote value allowing it at a
// first launch) the app-open test ad, then the lobby with its banner.
TEST_F(GameWindow, FirstLaunchAsksForConsentThenShowsTheAppOpenAdThenTheLobby) {
    ASSERT_NO_FATAL_FAILURE(Launch("consent-required.json", R"({"show_open_ads_first_open": true})"));

    Seen dialog;
    ASSERT_TRUE(Until("the consent dialog", ConsentUp, dialog));
    EXPECT_TRUE(dialog.Is("scene", "BootScene"));
    EXPECT_TRUE(dialog.Is("full_screen_ad", "0"));
    EXPECT_TRUE(dialog.Is("time_scale", "0.00")) << "the game waits while the dialog is up";
    const Box accept = dialog.Rect("btn_accept");
    Picture("window_consent", dialog,
            {Inside("Accept", accept, TestAdOverlay::kAcceptColor),
             Inside("Decline", dialog.Rect("btn_decline"), TestAdOverlay::kDeclineColor),
             {"the dialog above the buttons", int(accept.x) + 4, int(accept.y + accept.height) + 20,
              TestAdOverlay::kDialogColor}});
    Press(dialog, "btn_accept");

    Seen ad;
    auto notYetTheLobby = [](const Seen& s) { EXPECT_FALSE(s.Is("scene", "LobbyScene")) << "the lobby before the ad"; };
    ASSERT_TRUE(Until("the app-open test ad", AdUp, ad, notYetTheLobby));
    EXPECT_TRUE(ad.Is("consent", "0"));
    EXPECT_EQ(ad["full_screen_kind"].rfind("App open", 0), 0u) << ad["full_screen_kind"];
    Picture("window_app_open_ad", ad, FullScreenProbes(ad));
    Press(ad, "btn_close");

    // The lobby's own banner is the one along the top of the screen.
    Seen lobby;
    ASSERT_TRUE(Until("the lobby with its banner", [](const Seen& s) {
        if (!s.Is("scene", "LobbyScene") || !s.Clear()) return false;
        for (const auto& [b, label] : s.Placeholders())
            if (label.rfind("Test banner", 0) == 0 && b.y + b.height >= float(s.frame.height)) return true;
        return false;
    }, lobby));
    EXPECT_TRUE(lobby.Has("btn_play"));
    EXPECT_TRUE(lobby.Is("time_scale", "1.00"));
    std::vector<Probe> banners;
    for (const auto& [b, label] : lobby.Placeholders())
        banners.push_back(Inside(label, b, TestAdOverlay::kBannerColor));
    Picture("window_lobby_banner", lobby, banners);
}

// Declined where consent is required: no ad of any kind, and the boot still hands over to the lobby.
TEST_F(GameWindow, FirstLaunchDeclinedShowsNoAdsAndReachesTheLobby) {
    ASSERT_NO_FATAL_FAILURE(Launch("consent-required.json", R"({"show_open_ads_first_open": true})"));
    Seen dialog;
    ASSERT_TRUE(Until("the consent dialog", ConsentUp, dialog));
    Press(dialog, "btn_decline");
    auto noAds = [](const Seen& s) {
        EXPECT_TRUE(s.Is("full_screen_ad", "0")) << s["full_screen_kind"];
        EXPECT_TRUE(s.Is("placeholders", "0")) << s["placeholder_1"];
    };
    Seen lobby;
    ASSERT_TRUE(Until("the lobby", InTheLobby, lobby, noAds));
    // The lobby asks for its banner when it starts; none comes without consent.
    for (int i = 0; i < 10; ++i)
        if (const Seen s = Look(); !s.lines.empty()) noAds(s);
}

}  // namespace window_ads
