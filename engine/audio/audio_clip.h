// AudioClip: a sound or a piece of music, synthesised from its definition in content into mono
// 16-bit PCM at 44.1 kHz. No audio file is read.
//
// A sound is one tone: a waveform at `frequency`, sweeping linearly to `frequencyEnd` (0: no sweep),
// mixed with white noise by `noise`, shaped by an attack / decay / sustain / release envelope over
// `duration` seconds. Music is a sequence of `notes`, each played with that same tone at its own
// pitch for its beats at `tempo`; whether it loops is the player's choice (AudioManager::PlayMusic).
//
// Gotcha: the samples are made on the first call to samples() (a sound takes well under a
// millisecond, a minute of music a few); change no field after that, as assets are immutable once
// loaded.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
inline constexpr std::string_view kWaveformNames[] = {"Sine", "Square", "Triangle", "Saw", "Noise"};

const char* WaveformName(Waveform w);
std::optional<Waveform> WaveformFromName(std::string_view name);

inline constexpr int kAudioSampleRate = 44100;

// One note of a music clip. A negative pitch is a rest.
struct Note {
    int pitch = 69;    // MIDI key number: 69 is A4 (440 Hz), 60 middle C
    float beats = 1;

    template <class V>
    void Fields(V& v) {
        v("pitch", pitch);
        v("beats", beats);
    }
};

class AudioClip : public Asset {
public:
    Waveform waveform = Waveform::Sine;
    float frequency = 440;       // Hz; for music, the tone's pitch is each note's instead
    float frequencyEnd = 0;      // Hz at the end of the sound (for music: scaled per note); 0: no sweep
    float duration = 0.2f;       // seconds; music takes its length from the notes
    float attack = 0.01f;        // seconds to full level
    float decay = 0.05f;         // seconds from full level down to `sustain`
    float sustain = 0.8f;        // level held after the decay, 0..1
    float release = 0.05f;       // seconds of fade at the end of the sound (of each note)
    float noise = 0;             // 0..1: share of white noise in the mix
    float volume = 0.8f;         // peak amplitude, 0..1
    std::vector<Note> notes;     // non-empty: this clip is music
    float tempo = 120;           // beats per minute of the notes
    int seed = 1;                // the noise's seed, so a clip sounds the same in every run

    template <class V>
    void Fields(V& v) {
        v("waveform", waveform);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("duration", duration);
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
        v("noise", noise);
        v("volume", volume);
        v("notes", notes);
        v("tempo", tempo);
        v("seed", seed);
    }

    bool isMusic() const { return !notes.empty(); }
    // The PCM samples, made on first use.
    const std::vector<std::int16_t>& samples() const;
    // Seconds of sound.
    float length() const { return float(samples().size()) / float(kAudioSampleRate); }

private:
    mutable std::vector<std::int16_t> samples_;
    mutable bool synthesised_ = false;
};

}  // namespace engine

#include "engine/content/enum_names.h"
namespace engine {
template <>
struct EnumNames<Waveform> {
    static constexpr auto& names = kWaveformNames;
};
}  // namespace engine
