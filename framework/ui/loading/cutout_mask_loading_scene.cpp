// CutoutMaskLoadingScene: the two animations, the one-second completions and the scene requests.
#include "framework/ui/loading/cutout_mask_loading_scene.h"

#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace GameEngine::Core::Loading {

void CutoutMaskLoadingScene::Awake() {
    engine::MarkPersistent(gameObject());
    instance_ = this;
}

void CutoutMaskLoadingScene::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::SceneObject* CutoutMaskLoadingScene::Overlay() const {
    engine::AnimationPlayer* a = animator.Get();
    return a ? &a->gameObject() : nullptr;
}

void CutoutMaskLoadingScene::Show(const char* state) {
    engine::SceneObject* overlay = Overlay();
    if (!overlay) return;
    overlay->SetActive(true);
    animator->Play(state);
}

void CutoutMaskLoadingScene::Hide() {
    if (engine::SceneObject* overlay = Overlay()) overlay->SetActive(false);
}

void CutoutMaskLoadingScene::ZoomIn(engine::Vec2 rectPosition, CallerAction action, bool forceHide) {
    if (engine::SceneObject* overlay = Overlay())
        if (auto* rect = overlay->GetComponent<engine::RectTransform>()) rect->anchoredPosition = rectPosition;
    Show("Load_1");
    StartRoutine(WaitInvoke(DURATION, [this, action = std::move(action), forceHide] {
        action();
        if (forceHide) Hide();
    }));
}

void CutoutMaskLoadingScene::ZoomInWorldPosition(engine::Vec2, CallerAction action, bool forceHide) {
    ZoomIn({0, 0}, std::move(action), forceHide);
}

void CutoutMaskLoadingScene::ZoomOut(CallerAction action) {
    Show("Load_2");
    StartRoutine(WaitInvoke(DURATION, [this, action = std::move(action)] {
        Hide();
        action();
    }));
}

void CutoutMaskLoadingScene::LoadingScene(const std::string& sceneName, CallerAction callback) {
    ZoomIn({0, 0}, CallerAction([sceneName, callback = std::move(callback)] {
               engine::SceneManager::LoadScene(sceneName);
               callback();
           }),
           false);
}

void CutoutMaskLoadingScene::LoadingSceneAtEntryScene(const std::string& sceneName) {
    ZoomOut(CallerAction([sceneName] { engine::SceneManager::LoadScene(sceneName); }));
}

engine::Routine CutoutMaskLoadingScene::WaitInvoke(float duration, std::function<void()> callback) {
    co_await engine::WaitSeconds(duration);
    if (callback) callback();
}

}  // namespace GameEngine::Core::Loading
