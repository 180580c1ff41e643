// Pressable controls: every interactable Selectable, kept when the UI routes a press at its centre to it.
#include "engine/ui/pressable.h"

#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

std::vector<PressableControl> PressableControls() {
    std::vector<PressableControl> out;
    UiSystem& ui = Runtime::Get().GetSystem<UiSystem>();
    for (Component* c : AllComponents()) {
        const auto* control = dynamic_cast<const Selectable*>(c);
        if (!control || !control->IsInteractable()) continue;
        const auto* rect = control->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        const PointerTarget* reached = ui.TargetAt({r.x + r.width / 2, r.y + r.height / 2});
        if (reached == control) out.push_back({control, r});
    }
    return out;
}

}  // namespace engine
