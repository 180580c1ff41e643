// LiveVoices: a silent audio back-end that keeps only the voices still playing, so a run of hours
// holds no history of every sound it started (the recording back-end of the tests keeps them all).
// A voice ends when its clip's length has passed in real time, a looping one only when stopped.
#pragma once
#include <vector>

#include "engine/audio/audio_backend.h"

namespace soak {

class LiveVoices : public engine::AudioBackend {
public:
    bool enabled() const override { return true; }
    int Play(engine::AudioChannel channel, const engine::AssetRef<engine::AudioClip>& clip, float volume,
             bool loop) override;
    void SetVolume(int, float) override {}
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(float realSeconds) override;

    std::size_t playing() const { return voices_.size(); }

private:
    struct Voice {
        int id;
        float left;  // real seconds until it ends; unused when looping
        bool loop;
    };
    std::vector<Voice> voices_;
    int nextId_ = 0;
};

}  // namespace soak
