// The test back-end's book-keeping.
#include "engine/audio/recording_audio_backend.h"

namespace engine {

// Records sounds in a list rather than playing them. Play appends an entry and returns its index
// as the voice id, so entries must never be removed or reordered. Stop and Advance only clear the
// playing flag of a sound that ends, after which SetVolume ignores it.
int RecordingAudioBackend::Play(AudioChannel channel, const AssetRef<AudioClip>& clip, float volume, bool loop) {
    sounds_.push_back({channel, clip, clip ? clip->name : std::string(), volume, volume, loop, true, 0});
    return int(sounds_.size()) - 1;
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    if (IsPlaying(voice)) sounds_[std::size_t(voice)].volume = volume;
}

void RecordingAudioBackend::Stop(int voice) {
    if (IsPlaying(voice)) sounds_[std::size_t(voice)].playing = false;
}

bool RecordingAudioBackend::IsPlaying(int voice) const {
    return voice >= 0 && std::size_t(voice) < sounds_.size() && sounds_[std::size_t(voice)].playing;
}

void RecordingAudioBackend::Advance(float realSeconds) {
    for (Sound& s : sounds_) {
        if (!s.playing) continue;
        s.elapsed += realSeconds;
        // A sound without a clip has no length to wait for and ends at the first Advance, unless
        // it loops.
        if (!s.loop && (!s.clip || s.elapsed >= s.clip->length())) s.playing = false;
    }
}

// The pointers lead into sounds_ and become invalid once a later Play makes it reallocate.
std::vector<const RecordingAudioBackend::Sound*> RecordingAudioBackend::Playing(AudioChannel channel) const {
    std::vector<const Sound*> out;
    for (const Sound& s : sounds_)
        if (s.playing && s.channel == channel) out.push_back(&s);
    return out;
}

int RecordingAudioBackend::CountStarted(std::string_view clipName) const {
    int n = 0;
    for (const Sound& s : sounds_)
        if (s.clipName == clipName) ++n;
    return n;
}

}  // namespace engine
