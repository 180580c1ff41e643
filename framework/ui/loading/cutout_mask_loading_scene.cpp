// CutoutMaskLoadingScene: the two animations, the one-second completions and the scene requests.
#include "framework/ui/loading/cutout_mask_loading_scene.h"

#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace GameEngine::Core::Loading {

void CutoutMaskLoadingScene::Awake() {
    // Persistence is needed because the completion routines run on this component: one started
    // before a scene load must still be there to finish after it.
    engine::MarkPersistent(gameObject());
    // The latest overlay to wake takes over as the instance, replacing an earlier one without
    // destroying it.
    instance_ = this;
}

void CutoutMaskLoadingScene::OnDestroy() {
    // Clears the pointer only if it is still ours, so destroying an earlier overlay does not
    // unregister the one that replaced it.
    if (instance_ == this) instance_ = nullptr;
}

engine::SceneObject* CutoutMaskLoadingScene::Overlay() const {
    engine::AnimationPlayer* a = animator.Get();
    return a ? &a->gameObject() : nullptr;
}

void CutoutMaskLoadingScene::Show(const char* state) {
    engine::SceneObject* overlay = Overlay();
    if (!overlay) return;
    // Activation comes before Play because the animator sits on the very object that Hide switches
    // off.
    overlay->SetActive(true);
    animator->Play(state);
}

void CutoutMaskLoadingScene::Hide() {
    if (engine::SceneObject* overlay = Overlay()) overlay->SetActive(false);
}

void CutoutMaskLoadingScene::Close(engine::Vec2 rectPosition, CallerAction action, bool forceHide,
                                   const std::string& scene) {
    onTransition->Invoke(Transition::Close, scene);
    if (engine::SceneObject* overlay = Overlay())
        if (auto* rect = overlay->GetComponent<engine::RectTransform>()) rect->anchoredPosition = rectPosition;
    Show("Load_1");
    StartRoutine(WaitInvoke(DURATION, [this, action = std::move(action), forceHide] {
        action();
        if (forceHide) Hide();
    }));
}

void CutoutMaskLoadingScene::Open(CallerAction action, const std::string& scene) {
    onTransition->Invoke(Transition::Open, scene);
    Show("Load_2");
    StartRoutine(WaitInvoke(DURATION, [this, action = std::move(action)] {
        Hide();
        action();
    }));
}

void CutoutMaskLoadingScene::ZoomIn(engine::Vec2 rectPosition, CallerAction action, bool forceHide) {
    Close(rectPosition, std::move(action), forceHide, {});
}

void CutoutMaskLoadingScene::ZoomInWorldPosition(engine::Vec2, CallerAction action, bool forceHide) {
    ZoomIn({0, 0}, std::move(action), forceHide);
}

void CutoutMaskLoadingScene::ZoomOut(CallerAction action) { Open(std::move(action), {}); }

void CutoutMaskLoadingScene::LoadingScene(const std::string& sceneName, CallerAction callback) {
    // The outer action has no caller, so the load is requested even if whoever asked is gone,
    // while the inner callback still checks its own caller. The name is captured by value because
    // the caller's string may not last the wait.
    Close({0, 0},
          CallerAction([sceneName, callback = std::move(callback)] {
              engine::SceneManager::LoadScene(sceneName);
              callback();
          }),
          false, sceneName);
}

void CutoutMaskLoadingScene::LoadingSceneAtEntryScene(const std::string& sceneName) {
    Open(CallerAction([sceneName] { engine::SceneManager::LoadScene(sceneName); }), sceneName);
}

// The callback is taken by value so that it lives in the coroutine across the wait, long after
// Close or Open has returned.
engine::Routine CutoutMaskLoadingScene::WaitInvoke(float duration, std::function<void()> callback) {
    co_await engine::WaitSeconds(duration);
    if (callback) callback();
}

}  // namespace GameEngine::Core::Loading
