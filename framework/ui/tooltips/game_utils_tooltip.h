// GameUtils, tooltip member: the one entry point the game uses to show a message. (GameUtils is a
// namespace spread over several headers.)
#pragma once
#include <string>

namespace GameEngine::GameUtils {

// TooltipManager::Instance()->Show(content, 3.0). Without a live manager the message is not shown
// and an error line names it.
void ShowTooltip(const std::string& content);

}  // namespace GameEngine::GameUtils
