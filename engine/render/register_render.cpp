// The renderer module's content types: Camera and SpriteRenderer.
#include "engine/render/register_render.h"

#include "engine/content/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
    r.Component<Camera>("Camera");
    r.Component<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
