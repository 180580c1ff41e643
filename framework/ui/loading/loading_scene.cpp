// LoadingScene: the background load, the bar and the removal rule.
#include "framework/ui/loading/loading_scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/routine.h"
#include "framework/ui/loading/loading_scene_controller.h"

namespace GameEngine::Core::Loading {
namespace {

// The task keeps its own shared pointer to the operation, so the flag is still set after the
// screen that spawned it is destroyed.
engine::Task<> AllowAfter(float delay, std::shared_ptr<engine::AsyncOperation> operation) {
    co_await engine::WaitSeconds(delay);
    operation->allowSceneActivation = true;
}

}  // namespace

void LoadingScene::Awake() {
    engine::MarkPersistent(gameObject());
    // Taken at creation because the controller's FindScreen matches screens by this number; a
    // screen left from an earlier request keeps its older one and is passed over.
    request = LoadingSceneController::Request();
}

void LoadingScene::Start() {
    operation = engine::SceneManager::LoadSceneAsync(LoadingSceneController::SceneName());
    if (operation) operation->allowSceneActivation = LoadingSceneController::AllowSceneActivation();
    // A share added before this reset would be lost, so FindScreenThenAdd waits one frame after
    // finding the screen.
    currentProgress = 0;
    ShowProgress();
    isLoading = true;
}

void LoadingScene::AddProgress(float value) {
    currentProgress = std::min(currentProgress + value, 1.0f);
    // Update compares with exactly 1, so a sum stuck at 0.99999994 would keep the screen up for
    // good without this snap.
    if (currentProgress >= 1.0f - kFullTolerance) currentProgress = 1.0f;
    ShowProgress();
}

void LoadingScene::ShowProgress() {
    if (scrollbar) scrollbar->SetSize(currentProgress);
    if (txtProgress) txtProgress->text = fmt::format("{0}%", int(currentProgress * 100));
}

void LoadingScene::Update() {
    if (!isLoading || !operation || operation->progress() < 0.9f || currentProgress < 1.0f) return;
    isLoading = false;
    engine::Destroy(&gameObject());
    // An older screen going late must not forget the newer one the static already names.
    if (LoadingSceneController::LoadingScene.get().Get() == this) LoadingSceneController::LoadingScene = nullptr;
}

void LoadingScene::SetAllowSceneActivation() {
    if (!operation) return;
    engine::Spawn(AllowAfter(kActivationDelay, operation));
}

}  // namespace GameEngine::Core::Loading
