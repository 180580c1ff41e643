// AudioBackend: what AudioManager plays through. The manager works out every volume (own level ×
// fade × the channel's global volume) and hands the back-end the effective value; a back-end only
// starts, re-levels and stops voices.
//
// Two exist: MixerAudioBackend (SDL2_mixer, the game's) and RecordingAudioBackend (tests: keeps
// what was asked for and at what effective volume).
#pragma once
#include "engine/audio/audio_clip.h"

namespace engine {

enum class AudioChannel { Music, Sfx };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when sound is off for the run (no device); every call is then a quiet no-op.
    virtual bool enabled() const = 0;
    // Starts `clip` at `volume` (0..1), looping or once. Returns a voice id, or -1 when nothing
    // plays (disabled, or every voice busy). Ids are never reused for another sound while the
    // manager may still hold them, so a stale id names nothing.
    virtual int Play(AudioChannel channel, const AssetRef<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    // True until the voice ended (a sound played out) or was stopped.
    virtual bool IsPlaying(int voice) const = 0;
    // Real seconds since the previous call, once a frame; a back-end that keeps its own clock uses it.
    virtual void Advance(float /*realSeconds*/) {}
};

}  // namespace engine
