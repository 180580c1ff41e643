// Clip length, state lookup and track kind names.
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// Answers what the player and content loading ask of clips: kind names in both directions, a
// clip's length and a state by name. The name lookups use the enum value as array index, so both
// must keep the same order.
constexpr int kKindCount = int(std::size(kAnimationTrackKindNames));
}  // namespace

const char* AnimationTrackKindName(AnimationTrackKind k) {
    const int i = int(k);
    return i >= 0 && i < kKindCount ? kAnimationTrackKindNames[i].data() : "";
}

std::optional<AnimationTrackKind> AnimationTrackKindFromName(std::string_view name) {
    for (int i = 0; i < kKindCount; ++i)
        if (name == kAnimationTrackKindNames[i]) return AnimationTrackKind(i);
    return std::nullopt;
}

// Looks only at each track's last key, so keys must be in time order. Last frame 3 at rate 8 gives
// 0.375 + 0.125 = 0.5 s.
float AnimationClip::Duration() const {
    if (length > 0) return length;
    float last = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) last = std::max(last, Seconds(t.keys.back().time));
    return frameRate > 0 ? last + 1 / frameRate : last;
}

// The first of duplicate names wins; the pointer is valid only while `states` is unchanged.
const AnimationClip* AnimationController::Find(std::string_view state) const {
    for (const AnimationClip& c : states)
        if (c.name == state) return &c;
    return nullptr;
}

}  // namespace engine
