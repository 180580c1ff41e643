// LoadingSceneController: opens a scene behind the progress-bar screen of "LoadingScene".
//
//   LoadingSceneController::LoadSceneDefaultProgress("MainScene", 0.3f);  // the bar starts at 30%
//   LoadingSceneController::AddProgress(0.7f);  // from the target scene's start-up; full: the screen goes
//
// The static members are the interface; a component of this type only marks its object persistent
// (content may put one wherever it likes).
//
// What a caller must know:
// - LoadSceneDefaultProgress returns at once. The plain load of "LoadingScene" applies at the next
//   frame, the screen is found in that frame and the initial share is added one frame later (after the
//   screen's Start has reset the bar). Its task is bound to no component: it spans the scene load.
// - An older screen still up is forgotten at the call and never found again by this load's search, so
//   the initial share goes to the new one.
// - If no screen appears within kFindFrames frames (no "LoadingScene" scene, say), the task gives up
//   with an error line and the share is dropped.
#pragma once
#include <string>

#include "engine/core/runtime_values.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/ui/loading/loading_scene.h"

namespace GameEngine::Core::Loading {

class LoadingSceneController : public engine::Component {
public:
    static constexpr const char* kLoadingSceneName = "LoadingScene";
    static constexpr int kFindFrames = 600;

    // The live loading screen, or none.
    static inline engine::RuntimeValue<engine::Ref<GameEngine::Core::Loading::LoadingScene>> LoadingScene;

    static const std::string& SceneName() { return sceneName_; }
    // Counts the calls of LoadSceneDefaultProgress; a screen takes the count when it is created.
    static unsigned Request() { return request_; }
    static bool AllowSceneActivation() { return allowSceneActivation_; }

    static void LoadSceneDefaultProgress(const std::string& sceneName, float value, bool allowSceneActivation = true);
    // Adds to the live screen's bar; ignored without one.
    static void AddProgress(float value);

protected:
    void Awake() override;

private:
    static engine::Task<> FindScreenThenAdd(float value);
    static GameEngine::Core::Loading::LoadingScene* FindScreen(unsigned request);

    static inline engine::RuntimeValue<std::string> sceneName_;
    static inline engine::RuntimeValue<bool> allowSceneActivation_{true};
    static inline engine::RuntimeValue<unsigned> request_{0u};
};

}  // namespace GameEngine::Core::Loading
