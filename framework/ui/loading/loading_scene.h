// LoadingScene: the progress-bar screen of the scene "LoadingScene". When it starts it begins loading
// LoadingSceneController::SceneName() in the background; callers fill its bar with AddProgress; it
// removes itself at the first frame in which the bar is full and the load has reached 0.9.
//
// Content: "content/scenes/LoadingScene.json". The component is on the scene's root canvas and marks
// it persistent when created, so the screen covers the target scene's start-up until it goes.
//
// What a caller must know:
// - The bar is clamped at 1 but has no lower bound: a negative share lowers it (the text can read
//   "-20%"). The text is the bar × 100 truncated toward zero ("{0}%": 0.999 shows 99%).
// - A bar within 1e-6 of 1 counts as full and reads 100%: float shares that add up to one on paper
//   (0.02 + 0.53 + 0.45) may sum to 0.99999994.
// - With activation not allowed the target scene waits, loaded, until SetAllowSceneActivation; the
//   screen may go before it (full bar), leaving the game in "LoadingScene".
#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace GameEngine::Core::Loading {

class LoadingScene : public engine::Component {
public:
    engine::Ref<engine::Scrollbar> scrollbar;  // content: its handle size is the bar
    engine::Ref<engine::Text> txtProgress;     // content: "{0}%"

    template <class V>
    void Fields(V& v) {
        v("scrollbar", scrollbar);
        v("txtProgress", txtProgress);
    }

    static constexpr float kFullTolerance = 1e-6f;
    static constexpr float kActivationDelay = 0.3f;

    std::shared_ptr<engine::AsyncOperation> operation;  // the background load of the target scene
    float currentProgress = 0;
    bool isLoading = false;
    unsigned request = 0;  // the LoadingSceneController request it was made for

    // Adds `value` to the bar (clamped at 1) and shows it.
    void AddProgress(float value);
    // Lets the target scene in 0.3 s of game time from now. Does nothing without a load. The wait does
    // not depend on this screen: it ends even if the screen has gone meanwhile.
    void SetAllowSceneActivation();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowProgress();
};

}  // namespace GameEngine::Core::Loading
