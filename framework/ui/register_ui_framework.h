// Names the presentation framework's component types for content.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace GameEngine::Core {
void RegisterUiFrameworkTypes(engine::TypeRegistry& r);
}  // namespace GameEngine::Core
