// The animation phase for particle effects.
#include "engine/particles/particle_simulation.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/particles/particle_effect.h"

namespace engine {

// Passes the frame's scaled delta to every listed effect, so a time scale of 0 freezes particles;
// effects list themselves when enabled.
ParticleSimulation& ParticleSimulation::Get() { return Runtime::Get().GetSystem<ParticleSimulation>(); }

void ParticleSimulation::Animate() {
    const float dt = Time::deltaTime();
    effects_.ForEach([dt](ParticleEffect& e) { e.Simulate(dt); });
}

}  // namespace engine
