// SoundTracking: per-clip busy periods, for callers that want to limit how often a clip repeats.
//
// Clips are told apart by name only: two clips with the same name share one entry. A busy period is
// only ever extended, never shortened, and the table is never pruned.
#pragma once
#include "engine/core/runtime_values.h"
#include <string>
#include <unordered_map>

namespace engine {
class AudioClip;
}

namespace GameEngine::Core::Sound {

class SoundTracking {
public:
    SoundTracking() = delete;

    // Clip name → game time before which the clip counts as busy.
    static inline engine::RuntimeValue<std::unordered_map<std::string, float>> audioInterval;

    // Marks the clip busy until `interval` seconds from now, unless it already is for longer.
    static void Start(const engine::AudioClip& clip, float interval);
    // True when the clip was never started, or its busy time is strictly in the past.
    static bool IsAvailable(const engine::AudioClip& clip);
};

}  // namespace GameEngine::Core::Sound
