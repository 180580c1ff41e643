// Registers the physics module's component and asset types with the content type registry.
#include "engine/physics/register_physics.h"

#include "engine/content/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_material.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Component<PhysicsBody>("PhysicsBody");
    r.Component<BoxCollider>("BoxCollider");
    r.Asset<PhysicsMaterial>("PhysicsMaterial");
}

}  // namespace engine
