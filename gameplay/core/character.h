// Finding the character: the first active InputController among the loaded scene objects. There is
// exactly one while a level runs and the character is alive and visible; none during a teleport or
// after a death.
#pragma once
#include "engine/scene/scene_manager.h"
#include "gameplay/core/input_controller.h"

namespace Core {

inline InputController* FindCharacterInput() { return engine::FindFirstActive<InputController>(); }

}  // namespace Core
