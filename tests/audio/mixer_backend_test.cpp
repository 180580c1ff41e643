// The SDL2_mixer back-end on the dummy driver, and its quiet retreat when no device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio_manager.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"

using namespace engine;

namespace {
// Plays tones through the SDL mixer back-end, with the audio driver picked by an environment
// variable. The first test calls the back-end directly and follows the ids it hands out; the
// second goes through AudioManager with a driver that does not exist and counts the log lines.
AssetRef<AudioClip> Clip(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->duration = seconds;
    return c;
}
}  // namespace

TEST(MixerAudioBackend, PlaysReLevelsAndStopsOnTheDummyDevice) {
    // SDL looks at this variable when it opens audio, so it has to be set before the mixer is
    // built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.enabled());
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    // Five seconds, long enough that a sound found not playing below was stopped and did not just
    // run out.
    const AssetRef<AudioClip> tone = Clip(5);
    const int sfx = mixer.Play(AudioChannel::Sfx, tone, 0.5f, false);
    const int music = mixer.Play(AudioChannel::Music, tone, 1, true);
    ASSERT_GE(sfx, 0);
    ASSERT_GE(music, 0);
    EXPECT_NE(sfx, music);
    EXPECT_TRUE(mixer.IsPlaying(sfx));
    mixer.SetVolume(sfx, 0);
    mixer.Stop(sfx);
    EXPECT_FALSE(mixer.IsPlaying(sfx));
    EXPECT_TRUE(mixer.IsPlaying(music));
    // A later sound on the same channel gets a new id: the stale one names nothing.
    const int next = mixer.Play(AudioChannel::Sfx, tone, 1, false);
    EXPECT_NE(next, sfx);
    EXPECT_FALSE(mixer.IsPlaying(sfx));
}

TEST(MixerAudioBackend, WithoutADeviceTheGameGoesOnSilentlyAfterOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // With recording off the runner leaves the mixer back-end in use, which then finds no driver.
    HeadlessRunner runner({.recordAudio = false});
    AudioManager& audio = AudioManager::Get();
    const AssetRef<AudioClip> tone = Clip(0.1f);
    audio.PlayMusic(tone);
    audio.PlaySfx(tone);
    audio.PlaySfx(tone, 0.3f);
    audio.SetSfxVolume(0.5f);
    runner.Step(5);
    EXPECT_FALSE(audio.backend().enabled());
    EXPECT_EQ(runner.log().Messages(LogType::Warning).size(), 1u);
    // The warning is the whole log: the three play requests add no line of their own.
    EXPECT_EQ(runner.log().Lines().size(), 1u);
}
