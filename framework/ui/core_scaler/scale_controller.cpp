// ScaleController: the scale of the nearest reference screen.
#include "framework/ui/core_scaler/scale_controller.h"

#include "framework/ui/core_scaler/nearest_screen_shape.h"

namespace GameEngine::Core::CoreScaler {

// Works out a scale from the screen's aspect and configs and applies it from Awake; nothing is
// cached, so UpdateScale can be used again on another transform after the screen changes.
engine::Vec3 ScaleController::GetScale() const {
    const std::optional<float> aspect = ScreenAspect();
    if (!aspect) return {1, 1, 1};
    const auto chosen = NearestEntry(configs, *aspect, kLastWithinOne, [](const Config& c) { return c.screen; });
    if (!chosen) return {1, 1, 1};
    // A 1536 × 2048 screen (0.75) is nearest to the default 2048 × 2732, giving (0.9, 0.9, 1).
    return {configs[*chosen].scale.x, configs[*chosen].scale.y, 1};
}

void ScaleController::UpdateScale(engine::Transform& target) const { target.SetLocalScale(GetScale()); }

void ScaleController::Awake() { UpdateScale(transform()); }

}  // namespace GameEngine::Core::CoreScaler
