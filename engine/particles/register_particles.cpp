// The particle module's content types.
#include "engine/particles/register_particles.h"

#include "engine/content/type_registry.h"
#include "engine/particles/particle_effect.h"

namespace engine {
void RegisterParticleTypes(TypeRegistry& r) { r.Component<ParticleEffect>("ParticleEffect"); }
}  // namespace engine
