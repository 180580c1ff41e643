// Tooltip: the popup routine.
#include "framework/ui/tooltips/tooltip.h"

#include "engine/scene/scene_manager.h"

namespace GameEngine::Core::Tooltips {

void Tooltip::Show(const std::string& content, float duration) { StartRoutine(Popup(content, duration)); }

// The text is taken by value, so the routine owns its copy whatever becomes of the caller's
// string.
engine::Routine Tooltip::Popup(std::string content, float duration) {
    if (txtTooltip) txtTooltip->text = std::move(content);
    // For a duration of 3 the waits are 1.8 and 0.9 seconds, 2.7 in all.
    co_await engine::WaitSeconds(duration * 0.6f);
    co_await engine::WaitSeconds(duration * 0.3f);
    engine::Destroy(&gameObject());
}

}  // namespace GameEngine::Core::Tooltips
