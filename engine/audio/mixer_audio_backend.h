// MixerAudioBackend: plays through SDL2_mixer. Clips become mixer chunks on first play (a WAV image
// built in memory, so the mixer converts to whatever format the device opened with) and are cached
// while the clip lives.
//
// Channels 0..3 are kept for music (a new piece fades in while older ones fade out); the others
// play sound effects. When no audio device opens, the back-end logs exactly one warning and stays
// disabled for its whole life: the game goes on without sound.
#pragma once
#include <array>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool enabled() const override { return open_; }
    int Play(AudioChannel channel, const AssetRef<AudioClip>& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    static constexpr int kMusicChannels = 4;
    static constexpr int kChannels = 28;

private:
    struct Cached {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const AssetRef<AudioClip>& clip);
    int FreeChannel(int first, int last) const;
    int ChannelOf(int voice) const;

    bool open_ = false;
    std::unordered_map<const AudioClip*, Cached> chunks_;
    std::array<int, kChannels> generation_{};  // bumped at every play on a channel
};

}  // namespace engine
