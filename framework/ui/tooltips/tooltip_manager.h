// TooltipManager: the one persistent host of tooltips. It owns a hidden template popup and shows each
// message on a fresh copy of it, at most one message a second.
//
// Content: the template "UI/TooltipManager" (placed in the boot scene): a canvas that renders through
// the main camera, the manager, and under it the inactive template popup.
//
// What a caller must know:
// - Show drops a request silently while the game time is below lastTimeShowTooltip (one second after
//   the last accepted one); a request exactly one second later is accepted.
// - Each copy lives 0.9 × duration (2.7 s for the standard 3 s) and destroys itself; copies survive
//   scene loads with the manager.
// - A template that was destroyed (Tooltip::Show on the template itself does that) is not copied:
//   the request is dropped with an error line.
// - Every 2.0 s, if the canvas has lost its camera to a scene load, it gets the current main camera.
#pragma once
#include <string>

#include "engine/core/runtime_values.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "framework/ui/tooltips/tooltip.h"

namespace GameEngine::Core::Tooltips {

class TooltipManager : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;  // content
    engine::Ref<Tooltip> tooltip;        // content: the template popup, inside the canvas
    float lastTimeShowTooltip = 0;       // game time from which the next tooltip may show

    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("tooltip", tooltip);
    }

    static constexpr float kCameraCheckInterval = 2.0f;

    // The live manager, or none.
    static TooltipManager* Instance() { return instance_; }

    // Shows `content` on a new copy of the template for `duration` seconds, unless rate-limited.
    void Show(const std::string& content, float duration = 3.0f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine KeepCamera();

    static inline engine::RuntimeValue<TooltipManager*> instance_{nullptr};
};

}  // namespace GameEngine::Core::Tooltips
