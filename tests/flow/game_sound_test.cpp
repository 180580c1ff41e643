// GameSound cues: which clip on which channel at what volume, the instance slot, and SoundTracking's
// busy periods.
#include "gameplay/sound/game_sound.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "flow/sound_tracking.h"
#include "tests/support/sound_setup.h"

using engine::AudioChannel;
using testing_support::NamedClip;

namespace {

// The runner is declared before the sound setup, so it is built first and destroyed last.
struct CueFixture : ::testing::Test {
    engine::HeadlessRunner runner;
    testing_support::SoundSetup sounds;
    // Needs at least one recorded sound, since back() on an empty list is undefined; a test that
    // may have none checks the list first.
    const engine::RecordingAudioBackend::Sound& Last() const { return sounds.audio->sounds().back(); }
};

}  // namespace

TEST_F(CueFixture, EachCuePlaysItsClipOnceOnTheEffectChannel) {
    struct Case {
        void (*cue)();
        const char* clip;
        float volume;
    };
    // The cues are called through plain function pointers. The control press is the one cue
    // expected at half volume.
    const Case cases[] = {
        {GameSound::PlayClick, "button", 1},  {GameSound::PlayPressControl, "buttonControl", 0.5f},
        {GameSound::PlayJump, "jump", 1},     {GameSound::PlayGoal, "goal", 1},
        {GameSound::PlayDie, "die", 1},
    };
    for (const Case& c : cases) {
        c.cue();
        EXPECT_EQ(Last().clipName, c.clip);
        EXPECT_EQ(Last().channel, AudioChannel::Sfx);
        EXPECT_FLOAT_EQ(Last().startVolume, c.volume);
        EXPECT_FALSE(Last().loop);
    }
}

TEST_F(CueFixture, StepIndexOnePlaysTheFirstStepClipAndAnyOtherTheSecond) {
    // 0 and 3 lie on both sides of the valid-looking pair 1 and 2, which shows that the choice is
    // a test for 1 and not a range.
    for (int index : {1, 2, 0, 3}) GameSound::PlayMove(index);
    ASSERT_EQ(sounds.audio->sounds().size(), 4u);
    EXPECT_EQ(sounds.audio->sounds()[0].clipName, "move01");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(sounds.audio->sounds()[std::size_t(i)].clipName, "move02");
}

TEST_F(CueFixture, BackgroundMusicLoopsOnTheMusicChannel) {
    GameSound::PlayBgm();
    runner.Step(1);
    ASSERT_FALSE(sounds.audio->sounds().empty());
    EXPECT_EQ(Last().clipName, "bgm");
    EXPECT_EQ(Last().channel, AudioChannel::Music);
    EXPECT_TRUE(Last().loop);
}

TEST_F(CueFixture, ATrapClipAndTheSilentMoveHook) {
    GameSound::PlaySfx(NamedClip("saw"));
    GameSound::PlayActionMove();
    // Two calls but one sound: the move hook adds nothing to the list, so the last entry is still
    // the trap clip.
    ASSERT_EQ(sounds.audio->sounds().size(), 1u);
    EXPECT_EQ(Last().clipName, "saw");
}

// A second copy destroys its own object at creation and leaves the instance serving; destroying the
// instance silences the cues.
TEST_F(CueFixture, ASecondGameSoundStandsDownAndDestroyingTheInstanceSilencesTheCues) {
    EXPECT_EQ(GameSound::Instance(), sounds.sound);
    engine::SceneObject* second = engine::CreateObject("another GameSound");
    // Held in a Ref, which tests false once its component is destroyed; this is checked before any
    // frame has run.
    engine::Ref<GameSound> copy = second->AddComponent<GameSound>();
    EXPECT_FALSE(copy);
    runner.Step(1);
    EXPECT_EQ(GameSound::Instance(), sounds.sound);
    GameSound::PlayJump();
    // Exactly one start also shows that the second copy does not answer the cue as well.
    EXPECT_EQ(sounds.Started("jump"), 1);

    engine::Destroy(&sounds.sound->gameObject());
    runner.Step(1);
    EXPECT_EQ(GameSound::Instance(), nullptr);
    GameSound::PlayJump();
    // Still the one start from before: without an instance the cue does nothing, and calling it is
    // allowed.
    EXPECT_EQ(sounds.Started("jump"), 1);
}

TEST_F(CueFixture, TheSoundObjectSurvivesSceneLoads) {
    // The scene is registered empty, so an instance found after the load can only be the one
    // carried over.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    ASSERT_TRUE(runner.StartScene("Next"));
    EXPECT_EQ(GameSound::Instance(), sounds.sound);
}

using GameEngine::Core::Sound::SoundTracking;

TEST_F(CueFixture, ABusyPeriodIsOnlyExtendedAndEndsStrictlyAfterItsTime) {
    auto clip = NamedClip("tick");
    EXPECT_TRUE(SoundTracking::IsAvailable(*clip));
    runner.Step(6);  // 0.1 s
    const float start = engine::Time::time();
    SoundTracking::Start(*clip, 0.5f);
    // This period would end at start + 0.1, before the one already set, so the later end of start
    // + 0.5 must stay.
    SoundTracking::Start(*clip, 0.1f);
    EXPECT_FLOAT_EQ(SoundTracking::audioInterval["tick"], start + 0.5f);
    EXPECT_FALSE(SoundTracking::IsAvailable(*NamedClip("tick")));  // the same name shares the entry
    // Sets the end to exactly the current time. The clip still counts as busy at that instant and
    // is free one frame later.
    SoundTracking::audioInterval["tick"] = engine::Time::time();
    EXPECT_FALSE(SoundTracking::IsAvailable(*clip));
    runner.Step(1);
    EXPECT_TRUE(SoundTracking::IsAvailable(*clip));
}
