// Names the physics types for content: PhysicsBody, BoxCollider and the PhysicsMaterial asset.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& r);

}  // namespace engine
