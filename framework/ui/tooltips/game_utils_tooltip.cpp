// GameUtils::ShowTooltip.
#include "framework/ui/tooltips/game_utils_tooltip.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/ui/tooltips/tooltip_manager.h"

namespace GameEngine::GameUtils {

void ShowTooltip(const std::string& content) {
    // Instance is set in the manager's Awake and cleared in its OnDestroy, so a message sent
    // before or after that span reaches only the log.
    if (Core::Tooltips::TooltipManager* manager = Core::Tooltips::TooltipManager::Instance()) {
        manager->Show(content, 3.0f);
        return;
    }
    engine::Log::Error(fmt::format("GameUtils.ShowTooltip: no TooltipManager; \"{0}\" is not shown", content));
}

}  // namespace GameEngine::GameUtils
