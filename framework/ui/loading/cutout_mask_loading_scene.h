// CutoutMaskLoadingScene: the overlay with a round hole that every scene change and level restart
// runs behind. Closing the hole covers the screen; opening it reveals the screen again.
//
// Content: the component sits on a persistent parent (the boot scene places the template
// "UI/CutoutMaskLoadingScene"); `animator` is the AnimationPlayer of a child, the overlay. That child
// is switched on and off as a whole, and its RectTransform's anchored position places the hole. The
// overlay's states: "Load_1" closes the hole within DURATION and ends covered; "Load_2" starts covered
// and opens it within DURATION. While the overlay is active it takes every press, so nothing beneath
// it can be pressed during a transition.
//
// What a caller must know:
// - Every operation completes exactly DURATION seconds of scaled game time after the call (a time
//   scale of 0 holds it). Nothing cancels a pending completion: overlapping calls each run their own.
// - Closing runs the action first, then hides the overlay if forceHide; opening hides first, then
//   runs the action.
// - Give actions their caller (CallerAction(*this, ...)): when the caller is gone by the time the
//   action is due, the action is dropped; the overlay's own steps (hide, scene load) still happen.
// - Scene loads are the plain single-scene load, applied at the start of the next frame: a callback
//   of LoadingScene runs while the old scene is still there.
#pragma once
#include <functional>
#include <string>

#include "engine/core/runtime_values.h"
#include "engine/animation/animation_player.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/ui/loading/caller_action.h"

namespace GameEngine::Core::Loading {

class CutoutMaskLoadingScene : public engine::Component {
public:
    engine::Ref<engine::AnimationPlayer> animator;  // content: the overlay's animation

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    static constexpr float DURATION = 1.0f;

    enum class Transition { Close, Open };
    // Raised as each closing or opening starts (also without an overlay object to animate), with the
    // scene its completion loads, or "" for none. For tools that report a run's transitions.
    static inline engine::RuntimeValue<engine::Event<Transition, const std::string&>> onTransition;

    // The live overlay, or none (none once it is destroyed).
    static CutoutMaskLoadingScene* Instance() { return instance_; }

    // Closes the hole at `rectPosition` (the overlay's anchored position); after DURATION runs `action`,
    // then hides the overlay if `forceHide`. Without forceHide the screen stays covered.
    void ZoomIn(engine::Vec2 rectPosition, CallerAction action = {}, bool forceHide = false);
    // ZoomIn at (0, 0): `position` does not move the overlay.
    void ZoomInWorldPosition(engine::Vec2 position, CallerAction action = {}, bool forceHide = false);
    // Opens the hole; after DURATION hides the overlay, then runs `action`.
    void ZoomOut(CallerAction action = {});
    // Closes the hole at (0, 0); after DURATION requests the load of `sceneName`, then runs `callback`.
    // The overlay stays up: the new scene reveals itself with ZoomOut.
    void LoadingScene(const std::string& sceneName, CallerAction callback = {});
    // Opens the hole; after DURATION hides the overlay, then requests the load of `sceneName`.
    void LoadingSceneAtEntryScene(const std::string& sceneName);

    // The overlay's object (the animator's), or null.
    engine::SceneObject* Overlay() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine WaitInvoke(float duration, std::function<void()> callback);
    void Close(engine::Vec2 rectPosition, CallerAction action, bool forceHide, const std::string& scene);
    void Open(CallerAction action, const std::string& scene);
    void Show(const char* state);
    void Hide();

    static inline engine::RuntimeValue<CutoutMaskLoadingScene*> instance_{nullptr};
};

}  // namespace GameEngine::Core::Loading
