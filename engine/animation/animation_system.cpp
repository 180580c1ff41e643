// The animation phase for players.
#include "engine/animation/animation_system.h"

#include "engine/animation/animation_player.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

// Reads the scaled frame delta once per walk and multiplies it by each player's own speed, so
// players differ in pace but share one clock.
AnimationSystem& AnimationSystem::Get() { return Runtime::Get().GetSystem<AnimationSystem>(); }

void AnimationSystem::Animate() {
    const float dt = Time::deltaTime();
    players_.ForEach([dt](AnimationPlayer& p) { p.Advance(dt * p.speed); });
}

}  // namespace engine
