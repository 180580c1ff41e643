// RecordingAudioBackend: plays nothing and remembers everything: every sound asked for, on which
// channel, at what effective volume when it started and now, and whether it still plays. A sound
// ends when its clip's length has passed in real time (frames advance the clock), a looping one
// only when stopped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Sound {
        AudioChannel channel;
        AssetRef<AudioClip> clip;
        std::string clipName;
        float startVolume;  // effective volume it was started at
        float volume;       // effective volume now
        bool loop;
        bool playing;
        float elapsed;      // real seconds since it started
    };

    bool enabled() const override { return true; }
    int Play(AudioChannel channel, const AssetRef<AudioClip>& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(float realSeconds) override;

    // Every sound ever started, in order; a voice id is its index here.
    const std::vector<Sound>& sounds() const { return sounds_; }
    // Sounds of `channel` still playing, in the order they started.
    std::vector<const Sound*> Playing(AudioChannel channel) const;
    // How many times a clip of that name was started.
    int CountStarted(std::string_view clipName) const;
    // Makes room for `count` sounds, so a long measured run never grows the history.
    void Reserve(std::size_t count) { sounds_.reserve(count); }

private:
    std::vector<Sound> sounds_;
};

}  // namespace engine
