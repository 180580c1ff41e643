// "MainScene" with the display-ad views up, on the shipped window and the phone shapes the game
// supports: the banner's strip at the top and the MREC's band across the middle are where the ad code
// puts them, so the top bar and the failed panel make room, and the view keeps the ground above the
// hold buttons a bottom banner raises. Rectangles are the ones the player sees, the placeholders the
// simulated SDK draws for the views included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/services/simulation/test_ad_overlay.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/banner_inset.h"
#include "flow/game_entry.h"
#include "flow/mrec_clearance.h"
#include "tests/flow/main_scene_fixture.h"

using engine::Rect;
using GameEngine::Data;
using main_scene_test::MainSceneFixture;
using QuorvaneSDK::AdmobBanner;

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool OnScreen(const Rect& r) {
    const float w = float(engine::Application::screenWidth()), h = float(engine::Application::screenHeight());
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
}

std::string Describe(const Rect& r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
}

Rect ScreenRectOf(const engine::SceneObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); }

struct Shape {
    const char* name;
    int width, height;
    float dpi;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// The boot object as the lobby leaves it: the game's entry (its boot already handed over) holding the
// display-ad manager, its gate open.
class AdLayout : public MainSceneFixture, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        const Shape& s = GetParam();
        engine::Application::SetScreen(s.width, s.height, s.dpi);
        engine::SceneObject* o = engine::CreateObject("GameEntry");
        banner = o->AddComponent<AdmobBanner>();
        banner->banner_unit = "banner-unit";
        banner->mrec_unit = "mrec-unit";
        auto* entry = o->AddComponent<GameEntry>();
        entry->isLoadingScene = false;
        entry->admobBanner = banner;
        banner->Init();
    }

    // The placeholder on screen whose label starts with `label`.
    static const engine::SceneObject* Placeholder(const std::string& label) {
        for (engine::SceneObject* p : engine::Services::simulators().overlay().visiblePlaceholders())
            if (const auto* t = p->GetComponentInChildren<engine::Text>(); t && t->text.rfind(label, 0) == 0) return p;
        return nullptr;
    }

    AdmobBanner* banner = nullptr;
};

TEST_P(AdLayout, TheTopBarKeepsBelowTheBannerWhileItIsUp) {
    GameController& g = Play(3);
    Wait(1.2f);
    const Rect home = ScreenRectOf(g.btn_home->gameObject());
    banner->RequestAdBanner();  // what the lobby asks for
    Wait(1.0f);
    const engine::SceneObject* strip = Placeholder("Test banner");
    ASSERT_NE(strip, nullptr) << "the banner is up";
    const Rect ad = ScreenRectOf(*strip);
    const struct {
        const char* what;
        const engine::SceneObject& object;
    } bar[] = {{"home", g.btn_home->gameObject()},
               {"restart", g.btn_quit->gameObject()},
               {"skip", g.btn_skip->gameObject()},
               {"level label", g.txt_level->gameObject()}};
    for (const auto& e : bar) {
        const Rect r = ScreenRectOf(e.object);
        EXPECT_FALSE(Overlap(r, ad)) << e.what << " " << Describe(r) << " under the banner " << Describe(ad);
        EXPECT_TRUE(OnScreen(r)) << e.what << " " << Describe(r);
    }
    // A press on the home button is the player's, not the ad's.
    runner.Tap(g.btn_home->gameObject(), 1);
    Wait(0.1f);
    EXPECT_FALSE(QuorvaneSDK::MediationManager::IsSkipResumeAds) << "the press clicked the banner";

    banner->CloseAdBanner();
    runner.Step();
    const Rect back = ScreenRectOf(g.btn_home->gameObject());
    EXPECT_FLOAT_EQ(back.y, home.y) << "with the banner gone the bar goes back up";
    EXPECT_FLOAT_EQ(back.x, home.x);
}

TEST_P(AdLayout, TheHoldButtonsKeepAboveTheMediationBannerWhileItIsUp) {
    QuorvaneSDK::MediationManager& mediation = StartAds();  // as the boot leaves it: its banner at the bottom
    GameController& g = Play(3);
    Wait(1.2f);
    const engine::SceneObject* strip = Placeholder("Test banner 390");
    ASSERT_NE(strip, nullptr) << "the mediation banner is up";
    const Rect ad = ScreenRectOf(*strip);
    for (const ActionButton* b : {g.btn_left.Get(), g.btn_right.Get(), g.btn_jump.Get()}) {
        const Rect r = ScreenRectOf(b->gameObject());
        EXPECT_FALSE(Overlap(r, ad)) << b->gameObject().name() << " " << Describe(r) << " over the banner "
                                     << Describe(ad);
        EXPECT_TRUE(OnScreen(r)) << b->gameObject().name() << " " << Describe(r);
    }
    // A press on a hold button steers the character, not the ad. (Starting the mediation sets the
    // flag for the first focus return; a click on the banner would set it again.)
    QuorvaneSDK::MediationManager::IsSkipResumeAds = false;
    runner.Press(g.btn_right->gameObject(), 1);
    runner.Step(5);
    EXPECT_EQ(g.btn_right->target->sprite, g.btn_right->spriteOn) << "the press reached the button";
    runner.Release(g.btn_right->gameObject(), 1);
    runner.Step();
    EXPECT_FALSE(QuorvaneSDK::MediationManager::IsSkipResumeAds) << "the press clicked the banner";

    const Rect raised = ScreenRectOf(g.btn_left->gameObject());
    mediation.ShowBanner(false);
    runner.Step();
    EXPECT_LT(ScreenRectOf(g.btn_left->gameObject()).y, raised.y) << "with the banner hidden they go back down";
    EXPECT_EQ(Placeholder("Test banner 390"), nullptr);
}

// The view keeps the ground the character stands on above the hold buttons wherever the banner puts
// them: raised with it, and back down when it goes.
TEST_P(AdLayout, TheGroundStaysInViewAboveTheButtonsTheBannerRaises) {
    QuorvaneSDK::MediationManager& mediation = StartAds();
    GameController& g = Play(3);
    Wait(1.2f);  // the character has landed at the spawn
    const auto clearance = [&] {
        float top = 0;
        for (const ActionButton* b : {g.btn_left.Get(), g.btn_right.Get(), g.btn_jump.Get()}) {
            const Rect r = ScreenRectOf(b->gameObject());
            top = std::max(top, r.y + r.height);
        }
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec3 p = g.input->transform().position();
        const float feet = camera->WorldToScreen({p.x, p.y - 0.5f}).y;
        const float unit = camera->WorldToScreen({p.x, p.y + 0.5f}).y - feet;
        return (feet - top) / unit;  // world units from the buttons' top up to the feet
    };
    ASSERT_NE(Placeholder("Test banner 390"), nullptr) << "the mediation banner is up";
    EXPECT_GE(clearance(), 1.0f) << "with the banner";
    const float raised = engine::Camera::main()->WorldToScreen({0, 0}).y;
    mediation.ShowBanner(false);
    runner.Step();
    EXPECT_GE(clearance(), 1.0f) << "without it";
    EXPECT_LT(engine::Camera::main()->WorldToScreen({0, 0}).y, raised) << "the ground goes back down with the buttons";
}

TEST_P(AdLayout, TheFailedPanelKeepsItsTextsAndRetryClearOfTheMrec) {
    banner->RequestAdBanner();
    GameController& g = Play(2);  // the level asks for the MREC
    Wait(1.2f);
    Data::SetNumberOfDeath(2);
    g.Finish(false);
    Wait(1.6f);  // the pause and the closing screen: the panel with the MREC
    ASSERT_TRUE(g.wg_Failed->activeSelf());
    const engine::SceneObject* mrec = Placeholder("Test MREC");
    ASSERT_NE(mrec, nullptr) << "the MREC is up over the panel";
    EXPECT_EQ(Placeholder("Test banner"), nullptr) << "the banner hides under the MREC";
    const Rect ad = ScreenRectOf(*mrec);
    const engine::SceneObject* box = g.txt_tryCount->gameObject().parent();
    ASSERT_NE(box, nullptr);
    for (std::size_t i = 0; i < box->childCount(); ++i) {
        const engine::SceneObject* child = box->child(i);
        if (!child->GetComponent<engine::Text>() && child != &g.btn_retry->gameObject()) continue;
        const Rect r = ScreenRectOf(*child);
        EXPECT_FALSE(Overlap(r, ad)) << child->name() << " " << Describe(r) << " under the MREC " << Describe(ad);
        EXPECT_TRUE(OnScreen(r)) << child->name() << " " << Describe(r);
    }
    const Rect retry = ScreenRectOf(g.btn_retry->gameObject());
    EXPECT_FALSE(Overlap(retry, ad)) << "retry " << Describe(retry) << " under the MREC " << Describe(ad);
    EXPECT_TRUE(OnScreen(retry)) << "retry " << Describe(retry);
    EXPECT_EQ(g.txt_tryCount->text, "1");

    // Once the screen has opened, the retry press reaches the button: the panel goes and the banner is
    // back.
    Wait(1.1f);
    runner.Tap(g.btn_retry->gameObject(), 1);
    Wait(0.1f);
    EXPECT_FALSE(g.wg_Failed->activeSelf());
    EXPECT_FALSE(QuorvaneSDK::MediationManager::IsSkipResumeAds) << "the press clicked the MREC";
    EXPECT_EQ(Placeholder("Test MREC"), nullptr);
    EXPECT_NE(Placeholder("Test banner"), nullptr);
}

// With the mediation banner along the bottom as well as the MREC, the retry button keeps above the
// banner, and the card is scaled down by no more than a quarter, so its texts stay readable.
TEST_P(AdLayout, TheFailedPanelKeepsRetryAboveTheMediationBannerAndItsCardReadable) {
    StartAds();  // the boot's mediation: its banner at the bottom
    banner->RequestAdBanner();
    GameController& g = Play(2);
    Wait(1.2f);
    Data::SetNumberOfDeath(2);
    g.Finish(false);
    Wait(1.6f);
    ASSERT_TRUE(g.wg_Failed->activeSelf());
    const engine::SceneObject* strip = Placeholder("Test banner 390");
    ASSERT_NE(strip, nullptr) << "the mediation banner is up";
    ASSERT_NE(Placeholder("Test MREC"), nullptr) << "the MREC is up";
    const Rect ad = ScreenRectOf(*strip), retry = ScreenRectOf(g.btn_retry->gameObject());
    EXPECT_FALSE(Overlap(retry, ad)) << "retry " << Describe(retry) << " under the banner " << Describe(ad);
    EXPECT_TRUE(OnScreen(retry)) << "retry " << Describe(retry);
    const engine::SceneObject& card = *g.txt_tryCount->gameObject().parent();
    EXPECT_GE(card.parent()->transform().localScale().x, 0.75f) << "the card " << Describe(ScreenRectOf(card));
}

INSTANTIATE_TEST_SUITE_P(Shapes, AdLayout,
                         testing::Values(Shape{"Window540x960", 540, 960, 160},
                                         Shape{"TallPhone540x1170", 540, 1170, 160},
                                         Shape{"Phone1080x1920At480dpi", 1080, 1920, 480},
                                         Shape{"Phone720x1280At320dpi", 720, 1280, 320},
                                         Shape{"Phone1080x2400At420dpi", 1080, 2400, 420},
                                         Shape{"Phone1440x3200At560dpi", 1440, 3200, 560},
                                         Shape{"NoDensity540x960", 540, 960, 0},
                                         Shape{"Tablet768x1024", 768, 1024, 160},
                                         Shape{"LandscapeWindow960x540", 960, 540, 160}),
                         [](const testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

// The band the panel keeps free is the one the MREC takes: y = (height in dp - 250) / 2 from the top.
TEST(MrecClearanceBand, IsWhereTheMrecIsPlaced) {
    const struct {
        int heightPx;
        float dpi;
        float bottom, top;
    } cases[] = {
        {960, 160, 355.0f / 960, 605.0f / 960},
        {1920, 480, 1 - (195.0f + 250) * 3 / 1920, 1 - 195.0f * 3 / 1920},
        {961, 0, 1 - 605.0f / 961, 1 - 355.0f / 961},  // (961 - 250) / 2 truncates to 355
        {200, 160, 0, 1},  // shorter than the MREC: it starts at the top and covers the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.heightPx) + " px at " + std::to_string(c.dpi));
        const MrecClearance::Band b = MrecClearance::BandFor(c.heightPx, c.dpi);
        EXPECT_NEAR(b.bottom, c.bottom, 1e-5f);
        EXPECT_NEAR(b.top, c.top, 1e-5f);
    }
}

}  // namespace
