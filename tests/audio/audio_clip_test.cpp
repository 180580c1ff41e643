// Clip synthesis: length, pitch and sweep, waveforms, envelope, noise and music sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_synth.h"

using namespace engine;

namespace {

// A tone with no envelope: full level from the first sample to the last.
AudioClip FlatTone(Waveform w, float hz, float seconds) {
    AudioClip c;
    c.waveform = w;
    c.frequency = hz;
    c.duration = seconds;
    c.attack = c.decay = c.release = 0;
    c.sustain = 1;
    c.volume = 1;
    return c;
}

// Rising zero crossings among samples [from, to).
int RisingCrossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

float Level(const std::vector<std::int16_t>& s, float seconds) {
    return std::abs(float(s[std::size_t(seconds * kAudioSampleRate)])) / 32767.0f;
}

}  // namespace

TEST(AudioClip, ASoundLastsItsDurationAtItsPitch) {
    AudioClip c = FlatTone(Waveform::Sine, 441, 1);
    c.volume = 0.5f;
    const auto& s = c.samples();
    ASSERT_EQ(s.size(), 44100u);
    EXPECT_FLOAT_EQ(c.length(), 1);
    EXPECT_NEAR(RisingCrossings(s, 0, s.size()), 441, 1);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), std::int16_t(std::lround(0.5 * 32767)));
}

TEST(AudioClip, APitchSweepMovesTheFrequencyAcrossTheSound) {
    AudioClip c = FlatTone(Waveform::Sine, 400, 1);
    c.frequencyEnd = 800;
    const auto& s = c.samples();
    // Over the first and the last tenth the mean frequency is 420 and 780 Hz.
    EXPECT_NEAR(RisingCrossings(s, 0, 4410), 42, 1);
    EXPECT_NEAR(RisingCrossings(s, s.size() - 4410, s.size()), 78, 1);
}

TEST(AudioClip, WaveformsHaveTheirShapeAQuarterPeriodIn) {
    struct Case {
        Waveform w;
        float atQuarter, atThreeQuarters;
    };
    const Case cases[] = {
        {Waveform::Sine, 1, -1},
        {Waveform::Square, 1, -1},
        {Waveform::Triangle, 0, 0},
        {Waveform::Saw, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        AudioClip clip = FlatTone(c.w, 441, 0.1f);  // 100 samples a period
        const auto& s = clip.samples();
        EXPECT_NEAR(s[25] / 32767.0f, c.atQuarter, 1e-3f) << WaveformName(c.w);
        EXPECT_NEAR(s[75] / 32767.0f, c.atThreeQuarters, 1e-3f) << WaveformName(c.w);
    }
}

TEST(AudioClip, TheEnvelopeRisesDecaysHoldsAndReleases) {
    AudioClip c = FlatTone(Waveform::Square, 441, 1);
    c.attack = 0.1f;
    c.decay = 0.1f;
    c.sustain = 0.5f;
    c.release = 0.1f;
    const auto& s = c.samples();
    EXPECT_NEAR(Level(s, 0.05f), 0.5f, 1e-3f);   // half way up
    EXPECT_NEAR(Level(s, 0.15f), 0.75f, 1e-3f);  // half way down to the sustain
    EXPECT_NEAR(Level(s, 0.5f), 0.5f, 1e-3f);
    EXPECT_NEAR(Level(s, 0.95f), 0.25f, 1e-3f);  // half way through the release
    EXPECT_EQ(s.front(), 0);
}

TEST(AudioClip, NoiseIsTheSameForASeedAndDiffersAcrossSeeds) {
    AudioClip a = FlatTone(Waveform::Sine, 441, 0.05f), b = a, other = a;
    a.noise = b.noise = other.noise = 0.5f;
    other.seed = 7;
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), other.samples());
    const AudioClip pure = FlatTone(Waveform::Sine, 441, 0.05f);
    EXPECT_NE(a.samples(), pure.samples());
}

TEST(AudioClip, MusicLastsItsNotesAndRestsAreSilent) {
    AudioClip m = FlatTone(Waveform::Sine, 0, 0);
    m.tempo = 120;  // half a second a beat
    m.notes = {{69, 1}, {-1, 0.5f}, {81, 0.5f}};
    ASSERT_TRUE(m.isMusic());
    const auto& s = m.samples();
    ASSERT_EQ(s.size(), 44100u);
    EXPECT_NEAR(RisingCrossings(s, 0, 22050), 220, 1);  // A4 for half a second
    for (std::size_t i = 22050; i < 33075; ++i) ASSERT_EQ(s[i], 0) << i;
    EXPECT_NEAR(RisingCrossings(s, 33075, s.size()), 220, 1);  // A5 for a quarter second
}

TEST(AudioClip, PitchNumbersFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(PitchToFrequency(69), 440);
    EXPECT_FLOAT_EQ(PitchToFrequency(81), 880);
    EXPECT_NEAR(PitchToFrequency(60), 261.6256f, 1e-3f);
}

TEST(AudioClip, WaveformNamesRoundTrip) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise})
        EXPECT_EQ(WaveformFromName(WaveformName(w)), w);
    EXPECT_FALSE(WaveformFromName("sine"));
}
