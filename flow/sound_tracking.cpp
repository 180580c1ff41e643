// SoundTracking's table.
#include "flow/sound_tracking.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace GameEngine::Core::Sound {


void SoundTracking::Start(const engine::AudioClip& clip, float interval) {
    const float until = engine::Time::time() + interval;
    auto [it, added] = audioInterval->try_emplace(clip.name, until);
    // try_emplace leaves an existing entry as it is, so a later end is written here. A clip busy
    // until 12 and started at 10 for 1 second stays busy until 12.
    if (!added && it->second < until) it->second = until;
}

bool SoundTracking::IsAvailable(const engine::AudioClip& clip) {
    auto it = audioInterval->find(clip.name);
    return it == audioInterval->end() || it->second < engine::Time::time();
}

}  // namespace GameEngine::Core::Sound
