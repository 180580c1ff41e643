// PositionController: the position of the nearest reference screen.
#include "framework/ui/core_scaler/position_controller.h"

#include "engine/ui/rect_transform.h"
#include "framework/ui/core_scaler/nearest_screen_shape.h"

namespace GameEngine::Core::CoreScaler {

// Takes the screen's aspect, lets the shared nearest-entry rule pick an index into configs and
// writes that entry's position once; both early returns leave the placement alone.
void PositionController::Start() {
    const std::optional<float> aspect = ScreenAspect();
    if (configs.empty() || !aspect) return;
    // A 1080 × 2160 screen (0.5) is 0.0625 from the default 1080 × 1920 and 0.05 from 1080 × 2400,
    // so index 1 wins.
    const auto chosen = NearestEntry(configs, *aspect, kLastWithinOne, [](const Config& c) { return c.screen; });
    if (!chosen) return;
    const engine::Vec2 p = configs[*chosen].position;
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->anchoredPosition = p;
    else
        transform().SetLocalPosition({p.x, p.y, 0});
}

}  // namespace GameEngine::Core::CoreScaler
