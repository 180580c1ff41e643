// CanvasScaler: how many screen pixels one canvas unit is, so content laid out for a reference
// resolution fits other screens.
//
// With ScaleWithScreenSize the factor blends, on a logarithmic scale, between width/reference width
// (matchWidthOrHeight 0) and height/reference height (1): at 0.5 a screen twice as wide and equally
// high gets a factor of sqrt(2). Changes apply at the next layout (the next frame, or the next call
// that computes a frame).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                  // ConstantPixelSize only
    Vec2 referenceResolution{1080, 1920};   // ScaleWithScreenSize only
    float matchWidthOrHeight = 0;           // 0 width .. 1 height; values outside are clamped
    float referencePixelsPerUnit = 100;     // sprite pixels per canvas unit at SetNativeSize

    template <class V>
    void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("scaleFactor", scaleFactor);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
    }

    // Screen pixels per canvas unit on a screen of `screenSize` pixels; never zero or negative.
    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace engine
