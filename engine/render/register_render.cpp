// The renderer module's content types: Camera, SpriteRenderer and ParallaxLayer.
#include "engine/render/register_render.h"

#include "engine/content/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
    r.Component<Camera>("Camera");
    r.Component<SpriteRenderer>("SpriteRenderer");
    r.Component<ParallaxLayer>("ParallaxLayer");
}

}  // namespace engine
