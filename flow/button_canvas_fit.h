// ButtonCanvasFit: scales the hold buttons' canvas so its 540 × 960 reference layout fits the window
// both ways (the smaller of width / 540 and height / 960). The buttons keep their corners at the
// window's lower edge at every size and aspect and never grow past their portrait share of the
// window: in a landscape window they shrink with its height instead of growing with its width, and
// the band they sit in stays under 18% of the height.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_scaler.h"

class ButtonCanvasFit : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Vec2 referenceResolution{540, 960};

    template <class V>
    void Fields(V& v) {
        v("scaler", scaler);
        v("referenceResolution", referenceResolution);
    }

protected:
    void Awake() override { Fit(); }
    // Before the frame's layout, so a resized window is laid out in the frame that sees the new size.
    void Update() override { Fit(); }

private:
    void Fit();
};
