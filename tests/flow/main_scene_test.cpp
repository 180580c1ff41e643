// The level controller in the shipped "MainScene": level starts, deaths, wins, the last level, the
// buttons and focus, and the numbers it reads from the server and the save, at the game's step.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <fmt/format.h>

#include "app/replay/run_recorder.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/application.h"
#include "engine/platform/preferences_store.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "gameplay/camera/main_camera_shake.h"
#include "gameplay/sound/game_sound.h"
#include "sdk/game_utils_ads.h"
#include "tests/flow/main_scene_fixture.h"

using GameEngine::Data;
using main_scene_test::MainSceneFixture;

namespace {

// Runs whole attempts in the real scene: Play opens a level, Finish or a button ends it, and Wait
// steps through the pause and the closing screen to what follows. Most checks sit on either side
// of such a moment, because the save changes at once while the level object, label and panels
// change behind the closed screen. Results are read from the save, the controller's fields, the
// captured log, the recorded sounds and, for ads, a recorder that has to collect after every
// frame. CurrentLevel and the interstitial gate are statics, so tests set them before relying on
// them.
int Clicks() {
    const auto* audio = dynamic_cast<const engine::RecordingAudioBackend*>(&engine::AudioManager::Get().backend());
    int n = 0;
    if (audio)
        for (const auto& s : audio->sounds()) n += s.clipName == "Button";
    return n;
}

// The steps recorded for one kind of ad, but its loads (the SDK's own business).
std::vector<std::string> AdSteps(const Replay::RunRecord& record, std::string_view ad) {
    // Keeps the recorded order, so callers can compare the whole sequence. Loads are left out
    // because they would turn up between the steps a test expects.
    std::vector<std::string> out;
    for (const Replay::AdStep& a : record.ads)
        if (a.ad == ad && std::string_view(a.step) != "load") out.push_back(a.step);
    return out;
}

}  // namespace

TEST_F(MainSceneFixture, ALevelStartRecordsTheLevelAndSetsItsLabelAndSkip) {
    const struct {
        int level;
        const char* label;
        bool skip;
    } cases[] = {{3, "LEVEL 3", true}, {10, "", true}, {18, "", true}, {19, "LEVEL 19", true}, {20, "LEVEL 20", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Back to 1 before each case, so the level read below must come from this start and not
        // from the one before.
        Data::SetLevel(1);
        GameController& g = Play(c.level);
        EXPECT_EQ(Data::Level(), c.level) << "starting a level records it as reached";
        EXPECT_EQ(g.txt_level->text, c.label);
        EXPECT_EQ(g.btn_skip->gameObject().activeSelf(), c.skip);
        EXPECT_TRUE(g.isRunning);
    }
}

TEST_F(MainSceneFixture, ADeathShowsTheFailedPanelOverTheReloadedLevel) {
    GameController& g = Play(2);
    // One above zero, so the first death shows "0" on the panel and the second, further down, goes
    // below it.
    Data::SetNumberOfDeath(1);
    // Kept for comparing addresses and never read through, since the level it points to is
    // replaced during the reload.
    engine::SceneObject* first = g.LevelObject();
    engine::SceneObject& character = g.input->gameObject();
    g.Finish(false);
    g.Finish(false);  // a second trap in the same frame
    EXPECT_EQ(Data::NumberOfDeath(), 0) << "only the first finish of an attempt counts";
    EXPECT_FALSE(character.activeSelf()) << "the character is hidden at once";
    ASSERT_NE(MainCameraShake(), nullptr);
    EXPECT_FLOAT_EQ(MainCameraShake()->shakeDuration, 0.25f);
    EXPECT_FALSE(Active(g.wg_Failed));

    Wait(0.52f);  // the pause; the screen starts closing
    // 26 frames in, the old level is still there: the reload waits for the closed screen, so the
    // player doesn't see the swap.
    EXPECT_EQ(g.LevelObject(), first);
    Wait(1.02f);  // closed: the panel and the reloaded level
    EXPECT_TRUE(Active(g.wg_Failed));
    EXPECT_EQ(g.txt_tryCount->text, "0");
    EXPECT_NE(g.LevelObject(), first);
    // The reloaded level is a new attempt; without this flag set again, the next Finish would be
    // ignored.
    EXPECT_TRUE(g.isRunning);

    g.Finish(false);
    Wait(1.6f);
    EXPECT_EQ(g.txt_tryCount->text, "-1") << "the counter has no lower bound";
    g.btn_retry->onClick.Invoke();
    EXPECT_FALSE(Active(g.wg_Failed));
}

TEST_F(MainSceneFixture, OnAFreshGameTheThirdDeathOpensTheInterstitialGate) {
    // The gate is a static, so it may still be open from earlier; it is closed here and again at
    // the end of the test.
    GameEngine::GameUtils::CanShowAdInterstitial = false;
    GameController& g = Play(1);
    // The new-game counter is 3 and each death takes one off. The check at the top of the loop
    // sees the gate shut at 3, 2 and 1, and the third death brings the counter to 0 and opens it.
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        EXPECT_FALSE(GameEngine::GameUtils::CanShowAdInterstitial);
        g.Finish(false);
        // Long enough for the level to reload and run again; a Finish before that would not count
        // as another death.
        Wait(1.6f);
    }
    EXPECT_TRUE(GameEngine::GameUtils::CanShowAdInterstitial);
    EXPECT_EQ(Data::NumberOfDeath(), 0);
    GameEngine::GameUtils::CanShowAdInterstitial = false;
}

TEST_F(MainSceneFixture, AWinOpensTheNextLevelWithItsEventsAfterTheTransition) {
    GameController& g = Play(4);
    g.Finish(true);
    EXPECT_EQ(Data::Level(), 5) << "progress is raised at once";
    // 70 frames, with the screen still closing; the 8 frames below take it to 1.56 s, past the
    // change of level.
    Wait(1.4f);
    EXPECT_EQ(GameController::CurrentLevel, 4) << "the next level waits for the closed screen";
    Wait(0.16f);
    EXPECT_EQ(GameController::CurrentLevel, 5);
    EXPECT_EQ(Logged("====> Quorvane SDK: PushAFEvent: completed_level_4"), 1);
    EXPECT_EQ(g.txt_level->text, "LEVEL 5");
    EXPECT_TRUE(g.isRunning);
}

TEST_F(MainSceneFixture, TheLastLevelEndsInTheEndingInsteadOfALevelThatDoesNotExist) {
    // Set before the level starts. The ending takes the counter from the new game's 3, so 3 - 1
    // gives "2 DEATHS".
    Data::SetNumberOfDeath(1);
    GameController& g = Play(20);
    g.Finish(true);
    Wait(1.6f);
    EXPECT_EQ(GameController::CurrentLevel, 20);
    EXPECT_EQ(Data::Level(), 20) << "the level reached never points past the last level";
    EXPECT_TRUE(Active(g.wg_Ending));
    EXPECT_EQ(g.txt_ending->text, "2 DEATHS") << "counted from the new game's 3";
    EXPECT_EQ(log.Count(engine::LogType::Error, "GameController: there is no level 21"), 0);
}

TEST_F(MainSceneFixture, ALevelThatDoesNotExistIsRefusedBeforeAnythingIsWritten) {
    Data::SetLevel(4);
    GameController::CurrentLevel = 25;
    GameController::LevelTemplate->clear();
    runner.StartScene("MainScene");
    runner.Step();
    EXPECT_EQ(Data::Level(), 4);
    EXPECT_EQ(log.Count(engine::LogType::Error, "GameController: there is no level 25"), 1);
}

TEST_F(MainSceneFixture, HomeTwiceWithinHalfASecondCountsOnce) {
    GameController& g = Play(2);
    const int before = Clicks();
    g.ClickHome();
    // 5 frames are 0.1 s, well within the half second during which a second press is ignored.
    runner.Step(5);
    g.ClickHome();
    EXPECT_EQ(Clicks() - before, 1);
}

TEST_F(MainSceneFixture, LosingFocusReleasesTheHeldButtons) {
    GameController& g = Play(2);
    Wait(1.1f);  // the overlay opening over the level takes the presses until it is gone
    // The two presses use different pointer ids, 1 and 2, so both buttons are held at the same
    // time.
    runner.Press(g.btn_right->gameObject(), 1);
    runner.Press(g.btn_jump->gameObject(), 2);
    runner.Step(3);
    ASSERT_TRUE(g.input->deviceInputRight());
    ASSERT_EQ(g.btn_right->target->sprite, g.btn_right->spriteOn);
    engine::Application::ReportFocus(false);
    runner.Step();
    EXPECT_FALSE(g.input->deviceInputRight()) << "the character stops";
    for (const ActionButton* b : {g.btn_left.Get(), g.btn_right.Get(), g.btn_jump.Get()})
        EXPECT_EQ(b->target->sprite, b->spriteOff) << b->gameObject().name();
    // Focus is reported to the application and not to this fixture's runner, so it is given back
    // before the test ends.
    engine::Application::ReportFocus(true);
}

TEST_F(MainSceneFixture, ASkipWinsWithoutAPauseAndSendsTheWinEvents) {
    GameController& g = Play(6);
    g.Finish(true, 0.0f, false);  // what the rewarded video's success calls
    EXPECT_EQ(Data::Level(), 7);
    // With a pause of 0 the level changes between frames 50 and 53, about half a second sooner
    // than after an ordinary win.
    Wait(1.0f);
    EXPECT_EQ(GameController::CurrentLevel, 6) << "the screen closes from the next frame for 1.0 s";
    Wait(0.06f);
    EXPECT_EQ(GameController::CurrentLevel, 7);
    EXPECT_EQ(Logged("====> Quorvane SDK: PushAFEvent: completed_level_6"), 1);
}

TEST_F(MainSceneFixture, TheRatePopupIsAskedForWhenTheNewLevelIsAMultipleOfFive) {
    // The remote default "level_show_rating" is 5; the popup made on demand has no panel and says so.
    const char* asked = "RatePopup: the field container is not set; nothing is shown";
    // The level being opened decides, not the one won: winning 4 opens 5, a multiple of 5, so the
    // popup is asked for once; winning 5 opens 6, so it is not.
    for (const auto& [won, count] : {std::pair{4, 1}, std::pair{5, 0}}) {
        SCOPED_TRACE(won);
        // A new capture for each case, since the fixture's own log would still hold the first
        // case's message during the second.
        engine::LogCapture capture;
        GameController& g = Play(won);
        g.Finish(true);
        Wait(1.6f);
        EXPECT_EQ(capture.Count(engine::LogType::Error, asked), count);
    }
}

TEST_F(MainSceneFixture, FromLevelFiveOnAWinShowsTheInterstitialBeforeThePacingInterval) {
    // "level_show_ad_win" is 5 and the interval ("ads_interval", 30 s) is far from reached: below
    // level 5 the win asks within the interval and is refused; from 5 on it skips the interval.
    StartAds();
    const struct {
        int won;
        std::vector<std::string> steps;
    } cases[] = {{4, {}}, {5, {"requested", "shown"}}};
    // Both cases share one pacing timer. The second win comes about 9.4 s after the ads start (1.2
    // s of loading, some 8 s for the first case, 0.2 s here), so its ad can't be due to the 30 s
    // having passed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        Replay::RunRecorder recorder;
        GameController& g = Play(c.won);
        Wait(0.2f);
        g.Finish(true);
        // 90 frames are 1.8 s: enough for the level to change, and short of the ad's 5 s, so the
        // ad is still up when the level is checked.
        for (int frame = 0; frame < 90; ++frame) {  // the pause, the closing screen and the next level
            runner.Step();
            recorder.Collect(frame);
        }
        EXPECT_EQ(AdSteps(recorder.record(), "interstitial"), c.steps);
        EXPECT_EQ(GameController::CurrentLevel, c.won + 1) << "the next level comes under the ad";
        Wait(6.0f);  // the test ad closes after its 5 s
    }
}

TEST_F(MainSceneFixture, TheSkipButtonWinsThroughTheRewardedVideo) {
    StartAds();
    Replay::RunRecorder recorder;
    GameController& g = Play(6);
    Wait(1.1f);  // the opening overlay takes the presses until it is gone
    runner.Tap(g.btn_skip->gameObject(), 1);
    // Stops as soon as the level changes; the limit of 400 frames, 8 s, turns a video that never
    // pays out into a failed check and not an endless loop.
    for (int frame = 0; frame < 400 && GameController::CurrentLevel == 6; ++frame) {
        runner.Step();
        recorder.Collect(frame);
    }
    EXPECT_EQ(GameController::CurrentLevel, 7) << "the video's reward skips the level";
    EXPECT_EQ(Data::Level(), 7);
    // The loop ended at the level change, so "closed" being in the list shows that the next level
    // doesn't come before the video has gone.
    EXPECT_EQ(AdSteps(recorder.record(), "rewarded"),
              (std::vector<std::string>{"requested", "shown", "rewarded", "closed"}));
    for (const Replay::AdStep& a : recorder.record().ads) {
        if (std::string_view(a.step) == "rewarded") {
            EXPECT_FALSE(a.placement.empty()) << "the reward names its placement";
        }
    }
    EXPECT_EQ(Logged("====> Quorvane SDK: PushAFEvent: completed_level_6"), 1);
    bool won = false;
    // Collects a match from any position, since other events may be sent before or after the win.
    for (const Replay::AnalyticsEvent& e : recorder.record().analytics) won |= e.name == "win_level_6";
    EXPECT_TRUE(won) << "the skip sends the win events";
}

TEST_F(MainSceneFixture, ALevelWhoseFileIsNoLevelRecordsNoProgress) {
    // The file is there, but it holds no level with a character: nothing ran, nothing is reached.
    Data::SetLevel(2);
    GameController::CurrentLevel = 7;
    GameController::LevelTemplate = "Prefabs/Ground";
    runner.StartScene("MainScene");
    runner.Step();
    EXPECT_EQ(Data::Level(), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error, "GameController: level 7 has no Level with an input"), 1);
}

TEST_F(MainSceneFixture, RemoteAndStoredNumbersAtTheEdgesOfTheirRangeAreSafe) {
    // "level_show_rating" comes from the server and the death counter from the save: either may hold
    // any int. The sign of the rating value is ignored; the counter stops at its lowest value.
    StartAnalytics();
    const char* asked = "RatePopup: the field container is not set; nothing is shown";
    const struct {
        int rating;
        int asks;  // after winning level 4 (the new level is 5)
    } cases[] = {{INT_MIN, 0}, {-5, 1}, {-1, 1}, {INT_MAX, 0}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        engine::LogCapture capture;
        GameController& g = Play(4);
        engine::PreferencesStore::Default().SetInt("level_show_rating", c.rating);
        g.Finish(true);
        Wait(1.6f);
        EXPECT_EQ(capture.Count(engine::LogType::Error, asked), c.asks);
    }

    Data::SetNumberOfDeath(INT_MIN);
    GameController& g = Play(20);
    g.Finish(false);
    Wait(1.6f);
    EXPECT_EQ(Data::NumberOfDeath(), INT_MIN);
    EXPECT_EQ(g.txt_tryCount->text, "-2147483648");
    g.btn_retry->onClick.Invoke();
    g.Finish(true);
    Wait(1.6f);
    EXPECT_EQ(g.txt_ending->text, "2147483651 DEATHS");
}

TEST_F(MainSceneFixture, TheLevelStartsWhateverTheStartEventThrows) {
    // Anything the analytics call throws, not only standard exceptions.
    StartAnalytics();
    engine::Services::eventLog().SetListener([](const engine::ServiceLogEntry& e) {
        if (e.name == "LogEvent" && e.params.value("name", std::string()) == "start_level_3") throw 3;
    });
    QuorvaneSDK::MediationManager::CanOpenResume = false;
    GameController& g = Play(3);
    engine::Services::eventLog().SetListener({});
    EXPECT_TRUE(g.isRunning);
    EXPECT_EQ(g.txt_level->text, "LEVEL 3");
    EXPECT_TRUE(QuorvaneSDK::MediationManager::CanOpenResume) << "the start went on past the event";
    EXPECT_TRUE(log.Messages(engine::LogType::Exception).empty());
}
