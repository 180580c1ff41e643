// AudioClip's lazy synthesis and the waveform names content uses.
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_synth.h"

namespace engine {

namespace {
constexpr const char* kWaveformNames[] = {"Sine", "Square", "Triangle", "Saw", "Noise"};
constexpr int kWaveformCount = int(sizeof(kWaveformNames) / sizeof(kWaveformNames[0]));
}  // namespace

const char* WaveformName(Waveform w) {
    const int i = int(w);
    return i >= 0 && i < kWaveformCount ? kWaveformNames[i] : "";
}

std::optional<Waveform> WaveformFromName(std::string_view name) {
    for (int i = 0; i < kWaveformCount; ++i)
        if (name == kWaveformNames[i]) return Waveform(i);
    return std::nullopt;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!synthesised_) {
        Synthesise(*this, samples_);
        synthesised_ = true;
    }
    return samples_;
}

}  // namespace engine
