// The rate popup: the stored flag before the remote value, what yes and no leave behind, and a popup
// the singleton had to make itself.
#include "flow/rate/rate_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/headless/headless_runner.h"
#include "engine/platform/url_opener.h"
#include "framework/core/settings/player_prefs_x.h"
#include "sdk/firebase/firebase_manager.h"
#include "tests/support/prefs_fixture.h"
#include "tests/ui/ui_scene.h"

namespace {

// Puts a popup with its container and two buttons on a canvas and drives it by Show and by taps. A
// launcher that only records stands in for the platform's, so a test can read which page would
// have opened. The choice itself is read from the preferences, and a Relaunch shows whether it was
// really saved.
struct PopupFixture : testing_support::PrefsFixture {
    engine::HeadlessRunner runner;
    std::vector<std::vector<std::string>> opened;
    RatePopup* popup = nullptr;

    void SetUp() override {
        PrefsFixture::SetUp();
        GameSetup::Prepare();
        // Returning true reports the page as opened. The lambda keeps a pointer to this fixture,
        // so it must not stay installed after the test.
        engine::SetUrlLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        engine::CreateObject("FirebaseManager")->AddComponent<QuorvaneSDK::FirebaseManager>();
        engine::Canvas* canvas = ui_test::MakeCanvas();
        // The batch lives to the end of SetUp, so the container and the buttons are assigned
        // before the popup wakes.
        engine::AwakeBatch fieldsFirst;
        engine::SceneObject* root = engine::CreateObject("RatePopup");
        popup = root->AddComponent<RatePopup>();
        engine::SceneObject* box = ui_test::MakeElement("container", canvas->gameObject(), {0, 0, 540, 400});
        popup->container = box;
        popup->btn_yes = ui_test::MakeButton<engine::Button>("yes", *box, {20, 20, 200, 100});
        popup->btn_no = ui_test::MakeButton<engine::Button>("no", *box, {320, 20, 200, 100});
        // The box starts hidden, so Shown() can turn true only through Show().
        box->SetActive(false);
    }
    void TearDown() override {
        // Takes away the lambda before the fixture it points to is destroyed.
        engine::SetUrlLauncher({});
        PrefsFixture::TearDown();
    }
    bool Shown() const { return popup->container->activeSelf(); }
    void Tap(const engine::Ref<engine::Button>& b) {
        runner.Tap(b->gameObject(), 1);
        runner.Step(2);
    }
};

}  // namespace

TEST_F(PopupFixture, YesStoresTheFlagSavesHidesAndOpensTheStorePage) {
    popup->Show();
    ASSERT_TRUE(Shown());
    Tap(popup->btn_yes);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(File()["#rate_popup"], 1);
    ASSERT_EQ(opened.size(), 1u);
    // The address is the last argument; the command in front of it is not checked.
    EXPECT_EQ(opened[0].back(), "market://details?id=nox.gremble.trap.gremble.game");

    // After the relaunch the answer has to come from the file, so this also proves that the flag
    // was saved.
    Relaunch();
    popup->Show();
    EXPECT_FALSE(Shown()) << "never asked again";
}

TEST_F(PopupFixture, NoHidesAndLeavesNoTrace) {
    popup->Show();
    Tap(popup->btn_no);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(GameEngine::PlayerPrefsX::GetBoolean(RatePopup::RATE_POPUP));
    // Asking twice in a row checks that Show on an open popup leaves it open and does not toggle
    // it.
    popup->Show();
    popup->Show();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(opened.empty());
}

// A stored "rating_popup" of 0 (as a fetch would leave it) keeps the popup away; so does a stored yes,
// without the remote value being read at all.
TEST_F(PopupFixture, TheStoredFlagIsTestedBeforeTheRemoteValue) {
    // No answer is stored yet, so the decision falls to the remote value, and 0 keeps the box
    // hidden.
    engine::PreferencesStore::Default().SetInt("rating_popup", 0);
    popup->Show();
    EXPECT_FALSE(Shown());

    // Now the remote value would allow the popup, which leaves the stored yes as the only thing
    // that can keep it away.
    engine::PreferencesStore::Default().SetInt("rating_popup", 1);
    GameEngine::PlayerPrefsX::SetInt(RatePopup::RATE_POPUP, 1);
    // Capturing starts after the first Show, so an empty log speaks for the second one alone.
    engine::LogCapture log;
    QuorvaneSDK::FirebaseManager::Instance()->_remoteConfigData = nullptr;  // a read would warn
    popup->Show();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Lines().empty());
}

using RatePopupBare = testing_support::PrefsFixture;

TEST_F(RatePopupBare, APopupWithoutItsContainerIsLoggedAndShowsNothing) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    engine::LogCapture log;
    // Nothing has placed a popup, so Instance() makes one whose container is null. Show must
    // report that and return without using it.
    RatePopup* bare = RatePopup::Instance();
    ASSERT_NE(bare, nullptr);
    bare->Show();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RatePopup: the field container is not set; nothing is shown"));
}
