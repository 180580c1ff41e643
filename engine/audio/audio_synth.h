// The synthesiser behind AudioClip: a clip's definition in, mono 16-bit PCM at 44.1 kHz out.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

// Appends the clip's samples to `out`. Deterministic: the same definition gives the same samples.
void Synthesise(const AudioClip& clip, std::vector<std::int16_t>& out);

// The frequency in Hz of a MIDI key number (69: 440 Hz, 12 keys an octave).
float PitchToFrequency(int pitch);

}  // namespace engine
