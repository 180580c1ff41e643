// CanvasScaler: the width/height blend.
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    float factor = scaleFactor;
    // A zero or negative size would break the division or the logarithm, so such input skips the
    // blend and keeps scaleFactor.
    if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screenSize.x > 0 && screenSize.y > 0) {
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        // With logs 1 and 0 and match 0.25 the exponent is 0.75, a factor of about 1.68.
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    // Canvas::RootFrame divides by this result.
    return factor > 0 ? factor : 1;
}

}  // namespace engine
