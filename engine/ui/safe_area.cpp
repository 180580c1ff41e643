// SafeArea: the platform's safe rectangle as pixels and as anchors.
#include "engine/ui/safe_area.h"

#include "engine/core/application.h"

namespace engine {

Rect SafeArea::Pixels() { return Application::safeArea(); }

void SafeArea::Anchors(Vec2& anchorMin, Vec2& anchorMax) {
    const Rect r = Pixels();
    const float w = float(Application::screenWidth()), h = float(Application::screenHeight());
    if (w <= 0 || h <= 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        return;
    }
    anchorMin = {r.x / w, r.y / h};
    anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace engine
