// Animation clips and the controller asset that names them as states.
//
// A clip is a set of tracks over time. Each track drives one property of the player's object or of
// a descendant named by a path ("" the object itself, "Body/Eyes" a grandchild):
//   SpriteFrame    the sprite of its SpriteRenderer, stepping from key to key
//   LocalPosition  its local position, linear between keys
//   LocalScale     its local scale, linear between keys
//   Color          its SpriteRenderer's colour, linear between keys
//   Active         whether it is active, stepping from key to key
//   SizeDelta      its RectTransform's sizeDelta (the key's vector x and y), linear between keys; an
//                  interface element grows this way without scaling its children
// Key times are seconds, or frame numbers when the clip's frameRate is above 0. A clip lasts
// `length` seconds, or up to its last key when `length` is 0 (plus one frame at a frame rate, so a
// four-frame walk at 8 frames a second lasts half a second). Before its first key a track holds the
// first key's value, after its last the last one's.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

enum class AnimationTrackKind { SpriteFrame, LocalPosition, LocalScale, Color, Active, SizeDelta };
inline constexpr std::string_view kAnimationTrackKindNames[] = {"SpriteFrame", "LocalPosition", "LocalScale", "Color",
                                                                "Active",      "SizeDelta"};

const char* AnimationTrackKindName(AnimationTrackKind k);
std::optional<AnimationTrackKind> AnimationTrackKindFromName(std::string_view name);

// One key; a track reads only the value of its kind.
struct AnimationKey {
    float time = 0;
    AssetRef<Sprite> sprite;  // SpriteFrame
    Vec3 vector;              // LocalPosition, LocalScale, SizeDelta (x, y)
    engine::Color color;      // Color
    bool active = true;       // Active

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("sprite", sprite);
        v("vector", vector);
        v("color", color);
        v("active", active);
    }
};

struct AnimationTrack {
    AnimationTrackKind kind = AnimationTrackKind::SpriteFrame;
    std::string target;  // path below the player's object; "" for the object itself
    std::vector<AnimationKey> keys;  // in time order

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("target", target);
        v("keys", keys);
    }
};

struct AnimationClip {
    std::string name;  // the state's name, played with AnimationPlayer::Play
    bool loop = false;
    float frameRate = 0;  // > 0: key times are frame numbers at this rate
    float length = 0;     // seconds; 0: up to the last key
    std::vector<AnimationTrack> tracks;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("loop", loop);
        v("frameRate", frameRate);
        v("length", length);
        v("tracks", tracks);
    }

    // A key's time in seconds.
    float Seconds(float keyTime) const { return frameRate > 0 ? keyTime / frameRate : keyTime; }
    // The clip's length in seconds, as described above.
    float Duration() const;
};

class AnimationController : public Asset {
public:
    std::vector<AnimationClip> states;
    std::string defaultState;  // played when a player is first enabled; "" for none

    template <class V>
    void Fields(V& v) {
        v("states", states);
        v("defaultState", defaultState);
    }

    const AnimationClip* Find(std::string_view state) const;
};

}  // namespace engine

#include "engine/content/enum_names.h"
namespace engine {
template <>
struct EnumNames<AnimationTrackKind> {
    static constexpr auto& names = kAnimationTrackKindNames;
};
}  // namespace engine
