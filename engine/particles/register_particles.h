// Names the particle module's content types for the type registry.
#pragma once

namespace engine {
class TypeRegistry;
// ParticleEffect.
void RegisterParticleTypes(TypeRegistry& r);
}  // namespace engine
