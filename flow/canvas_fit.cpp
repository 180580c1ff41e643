// CanvasFit: a constant factor set every frame from the screen size.
#include "flow/canvas_fit.h"

#include <algorithm>

#include "engine/core/application.h"

void CanvasFit::Fit() {
    engine::CanvasScaler* s = scaler.Get();
    if (!s) return;
    s->uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    s->scaleFactor = std::min(float(engine::Application::screenWidth()) / referenceResolution.x,
                              float(engine::Application::screenHeight()) / referenceResolution.y);
}
