// What the player sees of the simulated SDKs, drawn offscreen: the full-screen test ads, the banner
// and MREC placeholders and the consent dialog, each checked by pixel probes. The same probes check
// the pictures kept under docs/services/ (GREMBLE_UPDATE_DOCS=1 rewrites them from this run).
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "../desktop/offscreen_session.h"
#include "../desktop/pixel_probe.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/ui/rect_transform.h"

using namespace engine;
using testing_support::Near;

namespace {

// Renders the simulated SDKs into an offscreen session and compares single pixels with the
// overlay's colour constants. Open configures the services with a profile and then starts the
// session, a test steps frames until the wanted screen is up, and Check captures one frame and
// probes it. Check then loads the stored picture of the same name and applies the same probes to
// it, so a layout change that moves an element can fail there until the pictures are rewritten.
// Positions count from the lower-left corner.
const std::filesystem::path kDocs = GREMBLE_SOURCE_DIR "/docs/services";

struct Probe {
    const char* what;
    int x, y;
    Color color;
};

art::Image LoadPng(const std::filesystem::path& path) {
    art::Image img;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, which matches the layout of img.rgba. A
    // file that cannot be read gives null, and the image goes back unfilled for the size
    // comparison in Check to catch.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) return img;
    img.Resize(w, h);
    std::copy_n(data, img.rgba.size(), img.rgba.begin());
    stbi_image_free(data);
    return img;
}

// A point a few pixels inside the lower-left corner of an element, clear of its centred label.
Probe Inside(const char* what, SceneObject* element, Color color) {
    const Rect r = element->GetComponent<RectTransform>()->ScreenRect();
    return {what, int(r.x) + 4, int(r.y) + 4, color};
}

class OverlayShot : public ::testing::Test {
protected:
    void Open(const char* profile) {
        ServiceSetup setup;
        setup.profile = ParseServiceProfile(profile, "shot-profile.json");
        // Has to come before the session opens, so that the services start with this profile.
        Services::Configure(std::move(setup));
        ASSERT_TRUE(session_.Open(testing_support::OffscreenOptions())) << session_.error();
    }
    // The configuration is static and outlasts the test, so it is put back to defaults for the
    // next one.
    void TearDown() override { Services::Configure({}); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_.Frame(1.0f / 60);
    }
    bool FramesUntil(const std::function<bool()>& done, int max = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last.
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            session_.Frame(1.0f / 60);
        }
        return done();
    }
    ServiceSimulators& sims() { return Services::simulators(); }

    // Captures the frame, checks `probes` on it and on the kept picture `name`.
    void Check(const char* name, const std::vector<Probe>& probes) {
        Frames(1);
        art::Image shot;
        session_.Capture(shot);
        for (const Probe& p : probes) EXPECT_TRUE(Near(shot, p.x, p.y, p.color)) << name << ": " << p.what;
        const std::filesystem::path kept = kDocs / (std::string(name) + ".png");
        // Writing comes before loading, so an update run checks the picture it has just stored.
        // Only the value 1 counts; otherwise a missing picture fails the size checks below.
        if (const char* update = std::getenv("GREMBLE_UPDATE_DOCS"); update && std::string(update) == "1") {
            std::filesystem::create_directories(kDocs);
            ASSERT_TRUE(desktop::WritePng(kept.string(), shot));
        }
        const art::Image doc = LoadPng(kept);
        ASSERT_EQ(doc.width, shot.width) << kept;
        ASSERT_EQ(doc.height, shot.height) << kept;
        for (const Probe& p : probes) EXPECT_TRUE(Near(doc, p.x, p.y, p.color)) << kept << ": " << p.what;
    }

    desktop::DesktopSession session_;
};

// Zero latencies shorten the waits, and closing by button keeps an ad on screen after its length
// is over, so it can be captured. The form is required so that the consent dialog appears.
constexpr const char* kButtonAds = R"({"mediation": {"close": "button", "initLatency": 0,
    "interstitial": {"latency": 0, "length": 5}, "rewarded": {"latency": 0, "length": 0.5}},
    "displayAds": {"close": "button", "appOpen": {"latency": 0, "length": 5},
    "banner": {"latency": 0}, "mrec": {"latency": 0}}, "consent": {"latency": 0, "formRequired": true}})";

// The close button must already be on screen, because Inside reads its rectangle; callers wait for
// it or for the end of the video first.
std::vector<Probe> FullScreenProbes(ServiceSimulators& sims) {
    return {{"the test-ad screen", 20, 20, TestAdOverlay::kScreenColor},
            {"the screen under the title", 20, 900, TestAdOverlay::kScreenColor},
            Inside("the close button", sims.CloseButton(), TestAdOverlay::kCloseColor)};
}

TEST_F(OverlayShot, Interstitial) {
    Open(kButtonAds);
    Services::mediation().Init("k");
    // Two frames let initialisation finish, without which the load would fail.
    Frames(2);
    Services::mediation().LoadInterstitial();
    Frames(2);
    Services::mediation().ShowInterstitial();
    ASSERT_TRUE(FramesUntil([&] { return sims().CloseButton() != nullptr; }));
    Check("interstitial", FullScreenProbes(sims()));
}

TEST_F(OverlayShot, RewardedWithItsRewardNotice) {
    Open(kButtonAds);
    Services::mediation().Init("k");
    ASSERT_TRUE(FramesUntil([] { return Services::mediation().IsRewardedVideoAvailable(); }));
    Services::mediation().ShowRewardedVideo();
    ASSERT_TRUE(FramesUntil([&] { return sims().fullScreen().watched(); }));
    SceneObject* notice = sims().overlay().rewardNotice();
    ASSERT_NE(notice, nullptr);
    auto probes = FullScreenProbes(sims());
    probes.push_back(Inside("the reward notice", notice, TestAdOverlay::kRewardColor));
    Check("rewarded", probes);
}

TEST_F(OverlayShot, AppOpen) {
    Open(kButtonAds);
    std::shared_ptr<AppOpenAd> ad;
    Services::displayAds().LoadAppOpenAd("u", {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>&) {
        ad = std::move(a);
    });
    ASSERT_TRUE(FramesUntil([&] { return ad != nullptr; }));
    ad->Show();
    ASSERT_TRUE(FramesUntil([&] { return sims().CloseButton() != nullptr; }));
    Check("app_open", FullScreenProbes(sims()));
}

TEST_F(OverlayShot, BannerAndMrec) {
    Open(kButtonAds);
    auto banner = Services::displayAds().CreateBannerView("b", AdSize::LandscapeAnchoredAdaptive(256), 0, 0);
    // (960 - 250) / 2 = 355 down from the top centres the MREC on a screen 960 high, leaving its
    // lower edge at 960 - 355 - 250 = 355.
    auto mrec = Services::displayAds().CreateBannerView("m", AdSize::MediumRectangle(), 0, (960 - 250) / 2);
    banner->LoadAd({});
    mrec->LoadAd({});
    ASSERT_TRUE(FramesUntil([&] { return banner->isVisible() && mrec->isVisible(); }));
    const auto shown = sims().overlay().visiblePlaceholders();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 910, 256, 50}));
    EXPECT_EQ(shown[1]->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 960 - 355 - 250, 300, 250}));
    // y 956 is 4 below the banner's top edge at 960, and y 359 is 4 above the MREC's lower edge; x
    // 500 lies to the right of both.
    Check("banner_mrec", {{"the banner's corner", 4, 956, TestAdOverlay::kBannerColor},
                          {"the MREC's corner", 4, 960 - 355 - 250 + 4, TestAdOverlay::kMrecColor},
                          {"the game beside them", 500, 500, Color::Black()}});
}

TEST_F(OverlayShot, ConsentDialog) {
    Open(kButtonAds);
    Services::consent().Update({}, [](const std::optional<FormError>&) {
        Services::consent().LoadAndShowConsentFormIfRequired({});
    });
    ASSERT_TRUE(FramesUntil([&] { return sims().AcceptButton() != nullptr; }));
    // The dialog panel is reached as the parent of the Accept button.
    SceneObject* panel = sims().AcceptButton()->parent();
    Check("consent", {Inside("the dialog", panel, TestAdOverlay::kDialogColor),
                      Inside("Accept", sims().AcceptButton(), TestAdOverlay::kAcceptColor),
                      Inside("Decline", sims().DeclineButton(), TestAdOverlay::kDeclineColor),
                      {"the dimmed game", 10, 10, Color::Black()}});
}

}  // namespace
