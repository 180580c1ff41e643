// Names the animation module's content types for the type registry.
#pragma once

namespace engine {
class TypeRegistry;
// AnimationPlayer and AnimationController.
void RegisterAnimationTypes(TypeRegistry& r);
}  // namespace engine
