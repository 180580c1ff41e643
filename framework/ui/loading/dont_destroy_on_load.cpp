// DontDestroyOnLoad: marks its object persistent when created.
#include "framework/ui/loading/dont_destroy_on_load.h"

#include "engine/scene/scene_manager.h"

namespace GameEngine::Core::Loading {

void DontDestroyOnLoad::Awake() { engine::MarkPersistent(gameObject()); }

}  // namespace GameEngine::Core::Loading
