// MrecClearance: keeps part of a full-screen panel clear of the MREC. The display-ad MREC sits across
// the middle band of the screen (its place is fixed by the ad code: centred vertically, from the left
// edge); on a RectTransform whose parent covers the screen, this makes the rectangle the part of the
// screen above (or below) that band, `margin` canvas units away from it. Content anchored to the
// band's side of the rectangle then stays clear of the MREC on every screen shape and density.
//
// The band is kept free whether the MREC is up or not, so the panel's buttons are in the same place at
// every death. When the part is shorter than `contentHeight`, the rectangle is scaled down so content
// of that height still fits on screen. The rectangle's anchors, pivot, position and size are this
// component's.
#pragma once
#include <string_view>

#include "engine/content/enum_names.h"
#include "engine/scene/component.h"

class MrecClearance : public engine::Component {
public:
    enum class Side { Above, Below };

    Side side = Side::Above;
    float margin = 24;         // canvas units between the band and the rectangle
    float contentHeight = 0;   // canvas units the content needs; 0: never scaled

    template <class V>
    void Fields(V& v) {
        v("side", side);
        v("margin", margin);
        v("contentHeight", contentHeight);
    }

    // The MREC's band on a screen of `heightPx` pixels at `dpi`, as fractions of the screen's height
    // from the bottom: [bottom, top].
    struct Band {
        float bottom, top;
    };
    static Band BandFor(int heightPx, float dpi);

protected:
    void OnEnable() override { Apply(); }
    // Before the frame's layout, so a resized window is laid out in the frame that sees the new size.
    void Update() override { Apply(); }

private:
    void Apply();
};

template <>
struct engine::EnumNames<MrecClearance::Side> {
    static constexpr std::string_view names[] = {"Above", "Below"};
};
