// The settings panel through its buttons: toggles write the settings and their effect, the click
// sound plays before a setting changes, and the reset touches only the level.
#include "flow/settings/setting_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "framework/core/settings/game_utils_settings.h"
#include "tests/support/prefs_fixture.h"
#include "tests/support/sound_setup.h"
#include "tests/ui/ui_scene.h"

namespace {

namespace Settings = GameEngine::GameUtils;
using GameEngine::Data;
using ui_test::MakeButton;

// A panel laid out as in the lobby: three toggles, back and reset in a row, the confirmation with yes
// and no above them.
struct PanelFixture : testing_support::PrefsFixture {
    // Members are built in the order they are declared and destroyed in reverse. The canvas is
    // made in a member initializer, so the engine has to stand above it and outlives it.
    engine::HeadlessRunner runner;
    testing_support::SoundSetup sounds;
    engine::Canvas* canvas = ui_test::MakeCanvas();
    SettingPanel* panel = nullptr;

    // Builds the panel but runs no frame. The toggles take their state from the stored settings in
    // the first frame, so a test that needs certain settings writes them first and then calls
    // runner.Step() before it taps anything.
    void SetUp() override {
        PrefsFixture::SetUp();
        // Holds back the panel's waking until SetUp returns. Without it the panel would wake
        // inside AddComponent, with all its button fields still null.
        engine::AwakeBatch fieldsFirst;
        engine::SceneObject* root = ui_test::MakeElement("panel", canvas->gameObject(), {0, 0, 540, 960});
        // Has to be set before the Toggle calls below, which use the panel's object as the parent
        // of each button.
        panel = root->AddComponent<SettingPanel>();
        panel->btn_sound = Toggle("sound", 0);
        panel->btn_vibration = Toggle("vibration", 1);
        panel->btn_music = Toggle("music", 2);
        panel->btn_back = MakeButton<engine::Button>("back", *root, {20, 20, 100, 60});
        panel->btn_reset = MakeButton<engine::Button>("reset", *root, {140, 20, 100, 60});
        engine::SceneObject* dialog = ui_test::MakeElement("confirm", *root, {0, 400, 540, 200});
        panel->container = dialog;
        panel->btn_yes = MakeButton<engine::Button>("yes", *dialog, {20, 20, 100, 60});
        panel->btn_no = MakeButton<engine::Button>("no", *dialog, {300, 20, 100, 60});
        // The dialog starts closed, so finding it open later proves that a tap on reset opened it.
        dialog->SetActive(false);
    }

    // Makes one toggle of the column. Row 0 sits at y 200, row 1 at 300 and row 2 at 400; with a
    // height of 60 they never overlap, so a tap meets just one of them.
    StatusButton* Toggle(const char* name, int row) {
        auto* t = MakeButton<StatusButton>(name, panel->gameObject(), {20, 200.f + 100 * row, 100, 60});
        t->target = t->gameObject().GetComponent<engine::Image>();
        return t;
    }

    // Taps through the real input path, so a button that is hidden or not interactable does not
    // react. The two further frames let the effects of the click settle before the test looks.
    void Tap(const engine::Component& c) {
        runner.Tap(c.gameObject(), 1);
        runner.Step(2);
    }
    // Searches from the newest sound backwards, since other cues may have started after the click.
    // Returns -1 when there was no click, which cannot be mistaken for the muted 0 or the full 1.
    float LastClickVolume() const {
        for (auto it = sounds.audio->sounds().rbegin(); it != sounds.audio->sounds().rend(); ++it)
            if (it->clipName == "button") return it->startVolume;
        return -1;
    }
};

}  // namespace

TEST_F(PanelFixture, TogglesShowTheStoredSettingsAtStart) {
    Settings::SetCanPlaySoundFx(true);
    // One setting differs from the other two, so a vibration toggle wired to a neighbour's setting
    // would show the wrong state.
    Settings::SetCanVibration(false);
    Settings::SetCanPlayMusic(true);
    runner.Step();
    EXPECT_TRUE(panel->btn_sound->flag);
    EXPECT_FALSE(panel->btn_vibration->flag);
    EXPECT_TRUE(panel->btn_music->flag);
}

TEST_F(PanelFixture, EachToggleWritesItsSettingAndItsEffectAtOnce) {
    Settings::SetCanPlaySoundFx(true);
    Settings::SetCanVibration(true);
    Settings::SetCanPlayMusic(true);
    runner.Step();

    Tap(*panel->btn_music);
    EXPECT_FALSE(Settings::CanPlayMusic());
    EXPECT_EQ(engine::AudioManager::Get().musicVolume(), 0);
    Tap(*panel->btn_music);
    EXPECT_TRUE(Settings::CanPlayMusic());
    EXPECT_EQ(engine::AudioManager::Get().musicVolume(), 1);

    Tap(*panel->btn_vibration);
    EXPECT_FALSE(Settings::CanVibration());
    // The vibration switch is cached for the run. The relaunch drops that cache, so the second
    // check reads what the tap saved.
    Relaunch();
    EXPECT_FALSE(Settings::CanVibration());
}

// The click sounds before the switch changes: off still clicks at full volume, on clicks muted.
TEST_F(PanelFixture, TheClickSoundsAtTheVolumeBeforeTheSoundToggleChanges) {
    Settings::SetCanPlaySoundFx(true);
    runner.Step();
    // The first tap clicks at 1 and then turns the sound off. The second clicks at 0 and then
    // turns it on, so each volume is the one from before its own tap.
    Tap(*panel->btn_sound);
    EXPECT_FALSE(Settings::CanPlaySoundFx());
    EXPECT_EQ(LastClickVolume(), 1);
    Tap(*panel->btn_sound);
    EXPECT_TRUE(Settings::CanPlaySoundFx());
    EXPECT_EQ(LastClickVolume(), 0);
    // The muted click counts too: it is started at volume 0, not left out.
    EXPECT_EQ(sounds.Started("button"), 2);
}

TEST_F(PanelFixture, TwoClicksRaiseTheNewStateEachTime) {
    Settings::SetCanPlayMusic(true);
    runner.Step();
    std::vector<bool> raised;
    // The event carries the state after the flip. Starting from on, the first tap raises false and
    // the second true.
    panel->btn_music->OnPointerClicked.Add([&](bool state) { raised.push_back(state); });
    Tap(*panel->btn_music);
    Tap(*panel->btn_music);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

// A toggle that is not interactable ignores the tap: no flip, no event, no setting written.
TEST_F(PanelFixture, ADisabledToggleDoesNotFlip) {
    Settings::SetCanPlayMusic(true);
    runner.Step();
    int raised = 0;
    panel->btn_music->OnPointerClicked.Add([&](bool) { ++raised; });
    // Disabled only after the first frame, when the toggle already shows the stored "on", so a
    // flip would be visible.
    panel->btn_music->SetInteractable(false);
    Tap(*panel->btn_music);
    EXPECT_TRUE(panel->btn_music->flag);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Settings::CanPlayMusic());
}

TEST_F(PanelFixture, ResetConfirmedSetsOnlyTheLevelBackToOne) {
    Data::SetLevel(12);
    // A value that no default uses, so a reset that also touched the deaths would be noticed.
    Data::SetNumberOfDeath(-4);
    // The level being played is a static value apart from the saved one. The reset must set both,
    // or the running game would go on from level 12.
    GameController::CurrentLevel = 12;
    runner.Step();
    Tap(*panel->btn_reset);
    // A tap on reset only opens the question; the level changes on yes.
    ASSERT_TRUE(panel->container->activeSelf());
    Tap(*panel->btn_yes);
    EXPECT_FALSE(panel->container->activeSelf());
    EXPECT_EQ(Data::Level(), 1);
    EXPECT_EQ(GameController::CurrentLevel, 1);
    EXPECT_EQ(Data::NumberOfDeath(), -4);
}

TEST_F(PanelFixture, ResetCancelledChangesNothingStored) {
    Data::SetLevel(12);
    runner.Step();
    // Taken after the first frame, so anything the panel writes as it starts is not blamed on the
    // cancelled reset. Comparing the whole file also catches keys the test does not name.
    const auto before = File();
    Tap(*panel->btn_reset);
    Tap(*panel->btn_no);
    EXPECT_FALSE(panel->container->activeSelf());
    EXPECT_EQ(File(), before);
    EXPECT_EQ(Data::Level(), 12);
}

TEST_F(PanelFixture, BackClosesThePanel) {
    runner.Step();
    Tap(*panel->btn_back);
    // Closing deactivates the panel's object and does not destroy it, so the panel can still be
    // read here.
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// A panel with its references missing logs each by name and still works with what it has.
TEST(SettingPanelContent, MissingButtonsAreLoggedByFieldName) {
    engine::HeadlessRunner runner;
    // Stands before AddComponent so that errors logged while the panel wakes are caught as well as
    // those of its first frame.
    engine::LogCapture log;
    engine::CreateObject("panel")->AddComponent<SettingPanel>();
    runner.Step();
    const std::vector<std::string> errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 7u);  // seven buttons; the dialog is checked when used
    // The order counts too: the sound button is the first one checked.
    EXPECT_EQ(errors.front(), "SettingPanel: the field btn_sound is not set");
}
