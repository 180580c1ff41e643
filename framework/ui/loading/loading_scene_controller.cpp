// LoadingSceneController: the request, the search for the screen and the initial share.
#include "framework/ui/loading/loading_scene_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_manager.h"

namespace GameEngine::Core::Loading {

void LoadingSceneController::Awake() { engine::MarkPersistent(gameObject()); }

void LoadingSceneController::LoadSceneDefaultProgress(const std::string& sceneName, float value,
                                                      bool allowSceneActivation) {
    allowSceneActivation_ = allowSceneActivation;
    sceneName_ = sceneName;
    LoadingScene = nullptr;  // a screen of an earlier load must not take this load's share
    ++request_;
    engine::SceneManager::LoadScene(kLoadingSceneName);
    engine::Spawn(FindScreenThenAdd(value));
}

// The first active screen made for `request`: an older screen still up is passed over.
GameEngine::Core::Loading::LoadingScene* LoadingSceneController::FindScreen(unsigned request) {
    for (engine::Component* c : engine::AllComponents())
        if (auto* screen = dynamic_cast<GameEngine::Core::Loading::LoadingScene*>(c);
            screen && screen->isActiveAndEnabled() && screen->request == request)
            return screen;
    return nullptr;
}

engine::Task<> LoadingSceneController::FindScreenThenAdd(float value) {
    const unsigned request = request_;
    for (int frames = 0; !LoadingScene; ++frames) {
        if (frames > kFindFrames) {
            engine::Log::Error(fmt::format(
                "LoadingSceneController: no loading screen within {0} frames; the progress {1} is dropped",
                kFindFrames, value));
            co_return;
        }
        LoadingScene = FindScreen(request);
        co_await engine::NextFrame();
    }
    LoadingScene->AddProgress(value);
}

void LoadingSceneController::AddProgress(float value) {
    if (LoadingScene) LoadingScene->AddProgress(value);
}

}  // namespace GameEngine::Core::Loading
