// CanvasFit: scales a canvas so its portrait reference layout fits the window both ways (the smaller
// of width / reference width and height / reference height). Laid out by fractions of the reference
// height, the canvas keeps the portrait layout's proportions at every size and aspect: in a landscape
// window it shrinks with the height instead of growing with the width, so nothing stacked above
// another piece is pushed into it. The hold buttons (540 x 960) keep their corners at the window's
// lower edge and their band under 18% of the height; the lobby and its settings panel (1080 x 1920)
// keep the Play button above the character and the settings card whole.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_scaler.h"

class CanvasFit : public engine::Component {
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
