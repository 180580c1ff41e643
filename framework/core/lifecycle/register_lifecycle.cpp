// Names the lifecycle hub's component type for content. Compiled once the engine's type registry exists.
#include "framework/core/lifecycle/register_lifecycle.h"

#if __has_include("engine/content/type_registry.h")
#include "engine/content/type_registry.h"
#include "framework/core/lifecycle/application_handler.h"

namespace GameEngine::Core::Extension {
void RegisterLifecycleTypes(engine::TypeRegistry& r) {
    r.Component<ApplicationHandler>("GameEngine.Core.Extension.ApplicationHandler");
}
}  // namespace GameEngine::Core::Extension
#endif
