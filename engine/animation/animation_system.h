// AnimationSystem: advances every enabled AnimationPlayer in the animation phase, after tweens.
#pragma once
#include "engine/animation/animated_list.h"
#include "engine/core/system.h"

namespace engine {

class AnimationPlayer;

class AnimationSystem : public System {
public:
    static AnimationSystem& Get();
    int Order() const override { return 10; }
    void Animate() override;

    AnimatedList<AnimationPlayer>& players() { return players_; }

private:
    AnimatedList<AnimationPlayer> players_;
};

}  // namespace engine
