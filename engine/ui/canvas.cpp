// Canvas: the root frame, and the UI system's list of live canvases.
#include "engine/ui/canvas.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The search starts at the parent, so this canvas cannot find itself; an object without a parent
// is a root at once.
bool Canvas::isRootCanvas() const {
    const SceneObject* parent = gameObject().parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::scaleFactor() const { return ScaleFor(ScreenSize()); }

float Canvas::ScaleFor(Vec2 screenSize) const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(screenSize) : 1.0f;
}

UiFrame Canvas::RootFrame(Vec2 screenSize) const {
    const float k = ScaleFor(screenSize);
    // Size times scale gives the screen back: at k = 2, a 2160 x 3840 screen becomes 1080 x 1920
    // units. ScaleFor never gives zero, so the division holds.
    return {{0, 0}, {k, k}, {0, 0, screenSize.x / k, screenSize.y / k}};
}

void Canvas::OnEnable() { Runtime::Get().GetSystem<UiSystem>().AddCanvas(*this); }
void Canvas::OnDisable() { Runtime::Get().GetSystem<UiSystem>().RemoveCanvas(*this); }

}  // namespace engine
