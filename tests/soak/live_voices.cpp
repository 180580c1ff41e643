// LiveVoices: the voices still playing, nothing else.
#include "tests/soak/live_voices.h"

#include <algorithm>

namespace soak {

int LiveVoices::Play(engine::AudioChannel, const engine::AssetRef<engine::AudioClip>& clip, float, bool loop) {
    // Ids grow without reuse, as the manager expects of a stale id.
    const int id = nextId_++;
    if (clip && (loop || clip->length() > 0)) voices_.push_back({id, clip->length(), loop});
    return id;
}

void LiveVoices::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool LiveVoices::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void LiveVoices::Advance(float realSeconds) {
    for (Voice& v : voices_) v.left -= realSeconds;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.left <= 0; });
}

}  // namespace soak
