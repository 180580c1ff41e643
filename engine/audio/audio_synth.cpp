// Tone synthesis: oscillator with a linear pitch sweep, white noise, and an ADSR envelope.
#include "engine/audio/audio_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

// Turns a clip's definition into 16-bit samples. Synthesise renders either one tone or the notes
// of a piece in turn, appending to the caller's buffer. Tone makes each sample by running the
// oscillator, blending in noise, then scaling by envelope and volume. One Noise generator is
// passed by reference through the whole call, so the order in which samples are made decides the
// noise they get.
constexpr double kTwoPi = 6.283185307179586;

// xorshift32: small, fast, and the same on every platform.
struct Noise {
    std::uint32_t state;
    // A xorshift state of zero stays zero for ever, so seed 0 is replaced by a fixed non-zero
    // value.
    explicit Noise(int seed) : state(seed ? std::uint32_t(seed) : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;  // [-1, 1)
    }
};

float Oscillator(Waveform w, double phase, Noise& noise) {
    // Phase counts cycles, not radians, and the shapes use its fraction: for the triangle 0 gives
    // -1, 0.25 gives 0 and 0.5 gives 1.
    const double frac = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine: return float(std::sin(kTwoPi * frac));
        case Waveform::Square: return frac < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: return float(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
        case Waveform::Saw: return float(2 * frac - 1);
        case Waveform::Noise: return noise.Next();
    }
    return 0;
}

// Level of the envelope `t` seconds into a tone of `length` seconds. Attack and release shrink to
// fit a tone shorter than both.
float Envelope(const AudioClip& c, float t, float length) {
    float attack = std::max(c.attack, 0.0f), release = std::max(c.release, 0.0f);
    if (attack + release > length && attack + release > 0) {
        // With attack 0.1, release 0.3 and length 0.2, k is 0.5 and the two become 0.05 and 0.15,
        // which just fill the tone.
        const float k = length / (attack + release);
        attack *= k;
        release *= k;
    }
    const float sustain = std::clamp(c.sustain, 0.0f, 1.0f);
    float level;
    if (t < attack) level = t / attack;
    else if (c.decay > 0 && t < attack + c.decay) level = 1 - (1 - sustain) * (t - attack) / c.decay;
    else level = sustain;
    // Release scales the level reached so far, so a tone that ends during its decay still fades
    // out without a jump.
    if (release > 0 && t > length - release) level *= std::max(0.0f, (length - t) / release);
    return level;
}

void Tone(const AudioClip& c, float startHz, float endHz, float length, Noise& noise, std::vector<std::int16_t>& out) {
    const int count = int(std::lround(double(length) * kAudioSampleRate));
    const float mix = std::clamp(c.noise, 0.0f, 1.0f);
    const float amplitude = std::clamp(c.volume, 0.0f, 1.0f);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / kAudioSampleRate;
        const float hz = endHz > 0 ? startHz + (endHz - startHz) * (t / length) : startHz;
        float v = Oscillator(c.waveform, phase, noise);
        if (mix > 0) v = (1 - mix) * v + mix * noise.Next();
        v *= Envelope(c, t, length) * amplitude;
        out.push_back(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
        // Phase is summed step by step from the current hz; taking hz times t instead would give
        // the wrong pitch during a sweep.
        phase += double(hz) / kAudioSampleRate;
    }
}

}  // namespace

float PitchToFrequency(int pitch) { return 440.0f * std::pow(2.0f, float(pitch - 69) / 12.0f); }

void Synthesise(const AudioClip& c, std::vector<std::int16_t>& out) {
    Noise noise(c.seed);
    if (!c.isMusic()) {
        if (c.duration > 0) Tone(c, c.frequency, c.frequencyEnd, c.duration, noise, out);
        return;
    }
    const float secondsPerBeat = c.tempo > 0 ? 60.0f / c.tempo : 0.5f;
    // A piece uses only the ratio of the sweep: 440 to 880 gives 2, so each note glides to twice
    // its own frequency. 0 means no sweep.
    const float sweep = c.frequency > 0 && c.frequencyEnd > 0 ? c.frequencyEnd / c.frequency : 0;
    for (const Note& n : c.notes) {
        const float length = std::max(n.beats, 0.0f) * secondsPerBeat;
        if (length <= 0) continue;
        if (n.pitch < 0) {
            out.insert(out.end(), std::size_t(std::lround(double(length) * kAudioSampleRate)), 0);
            continue;
        }
        const float hz = PitchToFrequency(n.pitch);
        Tone(c, hz, sweep > 0 ? hz * sweep : 0, length, noise, out);
    }
}

}  // namespace engine
