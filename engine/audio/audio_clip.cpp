// AudioClip's lazy synthesis and the waveform names content uses.
#include "engine/audio/audio_clip.h"

#include <iterator>

#include "engine/audio/audio_synth.h"

namespace engine {

namespace {
// Translates waveforms to and from their content names by array index, and synthesises a clip's
// samples when they are first asked for.
constexpr int kWaveformCount = int(std::size(kWaveformNames));
}  // namespace

const char* WaveformName(Waveform w) {
    const int i = int(w);
    return i >= 0 && i < kWaveformCount ? kWaveformNames[i].data() : "";
}

std::optional<Waveform> WaveformFromName(std::string_view name) {
    for (int i = 0; i < kWaveformCount; ++i)
        if (name == kWaveformNames[i]) return Waveform(i);
    return std::nullopt;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!synthesised_) {
        // The separate flag, not an empty vector, marks the work as done, so a clip that yields no
        // samples is not synthesised again.
        Synthesise(*this, samples_);
        synthesised_ = true;
    }
    return samples_;
}

}  // namespace engine
