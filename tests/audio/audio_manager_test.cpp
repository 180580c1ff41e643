// The audio manager through the recording back-end: global volumes, fades, scene loads, effects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

// Drives the one global AudioManager against a recording back-end and checks what was recorded.
// The fixture builds a runner whose frames last an eighth of a second, then puts the recorder in
// place; a clip is just a name and a length. Each test asks for music or effects, moves time on
// with runner.Step where a fade or an ending matters, and reads the recorded sounds by the order
// in which they were started.
AssetRef<AudioClip> Clip(const char* name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->duration = seconds;
    return c;
}

class AudioManagerTest : public testing::Test {
protected:
    // The runner is built first, in the initialiser list, and the back-end is replaced after it.
    // The unique_ptr hands ownership over; recorder only points at the object.
    AudioManagerTest() : runner(Eighths()) {
        recorder = AudioManager::Get().UseBackend(std::make_unique<RecordingAudioBackend>());
    }
    static HeadlessRunner::Options Eighths() {
        HeadlessRunner::Options o;
        // Eight frames make one second, and 0.125 is exact in binary, so eight of them add up to 1
        // without rounding.
        o.frameDelta = 0.125f;
        return o;
    }
    AudioManager& audio() { return AudioManager::Get(); }
    // Index 0 is the first sound started; at() throws if there is no such sound.
    const RecordingAudioBackend::Sound& Sound(std::size_t i) { return recorder->sounds().at(i); }

    HeadlessRunner runner;
    RecordingAudioBackend* recorder;
    AssetRef<AudioClip> bgm = Clip("bgm", 30), other = Clip("other", 30), click = Clip("click", 10);
};

}  // namespace

TEST_F(AudioManagerTest, GlobalSfxVolumeAppliesToSoundsPlayingAndToNewOnes) {
    audio().PlaySfx(click, 0.5f);
    EXPECT_FLOAT_EQ(Sound(0).volume, 0.5f);
    // The sound keeps its own 0.5 apart from the global volume: 0.5 × 0 is silent here, and 0.5 ×
    // 1 brings it back below.
    audio().SetSfxVolume(0);
    EXPECT_FLOAT_EQ(Sound(0).volume, 0);
    audio().PlaySfx(click);  // still requested, inaudible
    EXPECT_FLOAT_EQ(Sound(1).startVolume, 0);
    runner.Step(2);
    audio().SetSfxVolume(1);
    EXPECT_FLOAT_EQ(Sound(0).volume, 0.5f);
    EXPECT_FLOAT_EQ(Sound(1).volume, 1);
    EXPECT_EQ(recorder->CountStarted("click"), 2);
}

TEST_F(AudioManagerTest, GlobalMusicVolumeAppliesToTheMusicPlayingAndToNewMusic) {
    // After the clip come volume, loop, persistence across scenes, and the fade-in and fade-out in
    // seconds. With no fade the level is a plain product: 0.8 × 0.5 = 0.4.
    audio().PlayMusic(bgm, 0.8f, true, false, 0, 0);
    audio().PlaySfx(click);
    audio().SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Sound(0).volume, 0.4f);
    EXPECT_FLOAT_EQ(Sound(1).volume, 1);  // the effects channel is not the music's
    audio().PlayMusic(other, 1, true, false, 0, 0);
    EXPECT_FLOAT_EQ(Sound(2).startVolume, 0.5f);
    EXPECT_FALSE(Sound(0).playing);  // started without a fade-out: gone at once
    audio().SetMusicVolume(0);
    EXPECT_FLOAT_EQ(Sound(2).volume, 0);
}

TEST_F(AudioManagerTest, MusicFadesInAndTheOldPieceFadesOutOverOneSecondByDefault) {
    audio().PlayMusic(bgm);
    EXPECT_FLOAT_EQ(Sound(0).startVolume, 0);
    EXPECT_TRUE(Sound(0).loop);
    // Four frames are 0.5 s, half of the default fade.
    runner.Step(4);
    EXPECT_NEAR(Sound(0).volume, 0.5f, 1e-5f);
    runner.Step(4);
    EXPECT_FLOAT_EQ(Sound(0).volume, 1);

    audio().PlayMusic(other);
    // The new piece is current at once, while the old one is still fading.
    EXPECT_EQ(audio().currentMusic(), other);
    runner.Step(4);
    EXPECT_NEAR(Sound(0).volume, 0.5f, 1e-5f);
    EXPECT_NEAR(Sound(1).volume, 0.5f, 1e-5f);
    runner.Step(4);
    EXPECT_FALSE(Sound(0).playing);
    EXPECT_FLOAT_EQ(Sound(1).volume, 1);
}

TEST_F(AudioManagerTest, AskingForTheCurrentMusicAgainKeepsItPlaying) {
    audio().PlayMusic(bgm, 1, true, false, 0);
    runner.Step(3);
    // For the clip already playing only the volume changes, without a step, a fade or a second
    // start.
    audio().PlayMusic(bgm, 0.5f);
    EXPECT_EQ(recorder->CountStarted("bgm"), 1);
    EXPECT_FLOAT_EQ(Sound(0).volume, 0.5f);
}

TEST_F(AudioManagerTest, MusicThatIsNotPersistentIsDroppedAtASceneLoad) {
    SceneManager::Register("Next", [](Scene&) {});
    audio().PlayMusic(bgm, 1, true, false, 0);
    runner.Step(1);
    ASSERT_TRUE(runner.StartScene("Next"));
    EXPECT_EQ(audio().currentMusic(), nullptr);
    runner.Step(8);  // its one-second fade-out
    EXPECT_FALSE(Sound(0).playing);
    EXPECT_TRUE(recorder->Playing(AudioChannel::Music).empty());
}

TEST_F(AudioManagerTest, PersistentMusicPlaysOnAcrossSceneLoads) {
    SceneManager::Register("Next", [](Scene&) {});
    audio().PlayMusic(bgm, 1, true, true, 0);
    ASSERT_TRUE(runner.StartScene("Next"));
    // Two seconds, twice the default fade-out: a dropped piece would have ended by now.
    runner.Step(16);
    EXPECT_EQ(audio().currentMusic(), bgm);
    EXPECT_TRUE(Sound(0).playing);
    EXPECT_FLOAT_EQ(Sound(0).volume, 1);
}

TEST_F(AudioManagerTest, ASoundEffectPlaysOnceAndNothingPlaysForANullClip) {
    audio().PlaySfx(Clip("short", 0.2f));
    audio().PlaySfx(nullptr);
    ASSERT_EQ(recorder->sounds().size(), 1u);
    EXPECT_FALSE(Sound(0).loop);
    // 0.25 s pass, more than the clip's 0.2 s.
    runner.Step(2);
    EXPECT_FALSE(Sound(0).playing);
}

TEST_F(AudioManagerTest, VolumesAreClampedToZeroToOne) {
    audio().SetSfxVolume(3);
    audio().PlaySfx(click, 2);
    EXPECT_FLOAT_EQ(Sound(0).volume, 1);
    audio().SetMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
}

TEST_F(AudioManagerTest, StoppingMusicFadesItOut) {
    audio().PlayMusic(bgm, 1, true, false, 0, 0.5f);
    // The fade-out length came with PlayMusic: 0.5 s is four frames, so two leave half the volume.
    audio().StopMusic();
    EXPECT_EQ(audio().currentMusic(), nullptr);
    runner.Step(2);
    EXPECT_NEAR(Sound(0).volume, 0.5f, 1e-5f);
    runner.Step(2);
    EXPECT_FALSE(Sound(0).playing);
}
