// The animation module's content types.
#include "engine/animation/register_animation.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/content/type_registry.h"

namespace engine {
// Binds the module's component and asset types to the names content uses, so changing a string
// here breaks content that refers to it.
void RegisterAnimationTypes(TypeRegistry& r) {
    r.Component<AnimationPlayer>("AnimationPlayer");
    r.Asset<AnimationController>("AnimationController");
}
}  // namespace engine
