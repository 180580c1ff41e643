// CanvasController: the blend of the nearest reference screen.
#include "framework/ui/core_scaler/canvas_controller.h"

#include "framework/ui/core_scaler/nearest_screen_shape.h"

namespace GameEngine::Core::CoreScaler {

// Compares the screen's aspect with each entry's x and y and copies the winner's z into the
// scaler, leaving it untouched when the scaler, the aspect or a match is missing.
void CanvasController::Awake() {
    scaler = GetComponent<engine::CanvasScaler>();
    const std::optional<float> aspect = ScreenAspect();
    if (!scaler || !aspect) return;
    const auto chosen =
        NearestEntry(configs, *aspect, kFirstWithin999, [](const engine::Vec3& c) { return engine::Vec2{c.x, c.y}; });
    if (chosen) scaler->matchWidthOrHeight = configs[*chosen].z;
}

}  // namespace GameEngine::Core::CoreScaler
