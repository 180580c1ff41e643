// The renderer module's content types.
#pragma once

namespace engine {
class TypeRegistry;
// Names Camera and SpriteRenderer for content.
void RegisterRenderTypes(TypeRegistry& r);
}  // namespace engine
