// SafeAreaHandler: the panel it would adapt.
#include "framework/ui/core_scaler/safe_area_handler.h"

namespace GameEngine::Core::CoreScaler {

void SafeAreaHandler::Start() { panelRectTransform = GetComponent<engine::RectTransform>(); }

}  // namespace GameEngine::Core::CoreScaler
