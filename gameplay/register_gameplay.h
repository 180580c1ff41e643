// The gameplay module's content types: the player, the trigger zones, the trap actions and the
// camera shake, by the names content uses.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterGameplayTypes(engine::TypeRegistry& r);
