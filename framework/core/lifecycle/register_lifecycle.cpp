// Names the lifecycle hub's component type for content.
#include "framework/core/lifecycle/register_lifecycle.h"

#include "engine/content/type_registry.h"
#include "framework/core/lifecycle/application_handler.h"

namespace GameEngine::Core::Extension {
void RegisterLifecycleTypes(engine::TypeRegistry& r) {
    r.Component<ApplicationHandler>("GameEngine.Core.Extension.ApplicationHandler");
}
}  // namespace GameEngine::Core::Extension
