// Names the game loop's component types for content.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace GameEngine::Core {
void RegisterLoopTypes(engine::TypeRegistry& r);
}
