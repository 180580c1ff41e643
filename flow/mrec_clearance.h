// MrecClearance: keeps part of a full-screen panel clear of the MREC. The display-ad MREC sits across
// the middle band of the screen (its place is fixed by the ad code: centred vertically, from the left
// edge, 300 x 250 dp). On a RectTransform whose parent covers the screen (or the screen less a banner's
// strip, see BannerInset), this makes the rectangle the part of the parent on its side of the MREC,
// `margin` canvas units away from it. Content anchored to the MREC's side of the rectangle then stays
// clear of the MREC on every screen shape and density:
//   - on a portrait (or square) screen, Above is the part above the MREC's band and Below the part
//     under it;
//   - on a landscape screen the two bands would leave each part a strip too low to read, so the parts
//     take the column right of the MREC instead, split at the MREC's middle: Above its upper half,
//     Below its lower half.
//
// The MREC is kept clear whether it is up or not, so the panel's buttons are in the same place at
// every death. When the part is lower than `contentHeight` (or narrower than `contentWidth`), the
// rectangle is scaled down so content of that size still fits. The rectangle's anchors, pivot,
// position and size are this component's.
#pragma once
#include <string_view>

#include "engine/content/enum_names.h"
#include "engine/scene/component.h"

class MrecClearance : public engine::Component {
public:
    enum class Side { Above, Below };

    Side side = Side::Above;
    float margin = 24;         // canvas units between the MREC (or the split) and the rectangle
    float contentHeight = 0;   // canvas units the content needs; 0: never scaled for height
    float contentWidth = 0;    // canvas units the content needs; 0: never scaled for width

    template <class V>
    void Fields(V& v) {
        v("side", side);
        v("margin", margin);
        v("contentHeight", contentHeight);
        v("contentWidth", contentWidth);
    }

    // The MREC's band on a screen of `heightPx` pixels at `dpi`, as fractions of the screen's height
    // from the bottom: [bottom, top].
    struct Band {
        float bottom, top;
    };
    static Band BandFor(int heightPx, float dpi);
    // Whether a screen of this size has the parts beside the MREC rather than above and below it.
    static bool Beside(int widthPx, int heightPx) { return widthPx > heightPx; }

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
