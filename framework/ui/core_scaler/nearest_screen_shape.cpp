// The screen's aspect.
#include "framework/ui/core_scaler/nearest_screen_shape.h"

#include "engine/core/application.h"

namespace GameEngine::Core::CoreScaler {

// Gives width divided by height, about 1.44 for 2360 by 1640, or none when either is not positive,
// avoiding division by zero.
std::optional<float> ScreenAspect() {
    const int w = engine::Application::screenWidth(), h = engine::Application::screenHeight();
    if (w <= 0 || h <= 0) return std::nullopt;
    return float(w) / float(h);
}

}  // namespace GameEngine::Core::CoreScaler
