// ParticleSimulation: advances every enabled ParticleEffect in the animation phase, after tweens
// and animation (so an effect moved by a tween emits from where it is this frame).
#pragma once
#include "engine/animation/animated_list.h"
#include "engine/core/system.h"

namespace engine {

class ParticleEffect;

class ParticleSimulation : public System {
public:
    static ParticleSimulation& Get();
    int Order() const override { return 20; }
    void Animate() override;

    AnimatedList<ParticleEffect>& effects() { return effects_; }

private:
    AnimatedList<ParticleEffect> effects_;
};

}  // namespace engine
