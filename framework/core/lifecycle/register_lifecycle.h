// Names the lifecycle hub's component type for content.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace GameEngine::Core::Extension {
void RegisterLifecycleTypes(engine::TypeRegistry& r);
}
