// Names the game loop's component types for content.
#include "framework/core/loop/register_loop.h"

#include "engine/content/type_registry.h"
#include "framework/core/loop/game_loop.h"

namespace GameEngine::Core {
void RegisterLoopTypes(engine::TypeRegistry& r) { r.Component<GameLoop>("GameEngine.Core.GameLoop"); }
}  // namespace GameEngine::Core
