// AnimationPlayer: plays the states of an AnimationController on its object and descendants.
//
//   animator->Play("Walk");
//
// What a caller must know:
// - Play starts the state from its beginning, also when it is the state already playing, and
//   applies its first pose at once. An unknown state (or no controller) logs a warning and leaves
//   the current state playing.
// - The state advances in the frame's animation phase by the scaled frame delta × speed, so a time
//   scale of 0 freezes it; it advances only while the player is enabled and its object active.
// - A state that does not loop holds its last pose when it ends.
// - The controller's default state plays when the player is first enabled, unless a state was
//   played before.
// - Track targets are looked up by path when a state is played; objects made later are not seen
//   until the next Play.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class AnimationPlayer : public Component {
public:
    AssetRef<AnimationController> controller;
    float speed = 1;

    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("speed", speed);
    }

    void Play(std::string_view state);
    // The state played last; "" before any.
    const std::string& currentState() const { return state_; }
    // Seconds into the current state (wrapped for a looping one).
    float stateTime() const { return time_; }
    // A state is set and either loops or has not reached its end.
    bool isPlaying() const;

    // Moves the current state on by `seconds` and applies the pose. The animation system calls it.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<SceneObject> object;
        Ref<SpriteRenderer> renderer;
        Ref<RectTransform> rect;
    };
    void Bind();
    void Apply();
    void ApplyTrack(const AnimationTrack& track, const Binding& b) const;

    const AnimationClip* clip_ = nullptr;
    std::string state_;
    float time_ = 0;
    float duration_ = 0;
    bool played_ = false;
    std::vector<Binding> bindings_;  // one per track of clip_
};

}  // namespace engine
