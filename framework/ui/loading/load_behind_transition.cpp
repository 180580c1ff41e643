// LoadBehindTransition over the overlay's instance and the scene manager.
#include "framework/ui/loading/load_behind_transition.h"

#include "engine/scene/scene_manager.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace GameEngine::Core::Loading {

void LoadBehindTransition(const std::string& sceneName) {
    if (CutoutMaskLoadingScene* cutout = CutoutMaskLoadingScene::Instance())
        cutout->LoadingScene(sceneName);
    else
        engine::SceneManager::LoadScene(sceneName);
}

}  // namespace GameEngine::Core::Loading
