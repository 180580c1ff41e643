// RectTransform: the rectangle of an interface element, placed relative to its parent's rectangle.
//
// It lives next to the object's Transform, which keeps only the local scale for the interface (the
// position is ignored; the rectangle decides it). Layout runs up the parent chain to the root canvas:
// the anchors pick a part of the parent's rectangle, the pivot is the element's own fixed point, the
// anchored position offsets the pivot from the anchors' reference point and sizeDelta is what the
// rectangle has beyond the anchors' span. Objects without a RectTransform pass their parent's
// rectangle through unchanged. All sizes are canvas units (pixels divided by the canvas scale).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // This element's frame inside its parent's frame.
    UiFrame Layout(const UiFrame& parent) const;

    // The frame for the current screen, or for a screen of `screenSize` pixels. Walks the parent chain:
    // call it for one element now and then, not for every element every frame.
    UiFrame Frame() const;
    UiFrame Frame(Vec2 screenSize) const;
    // Lower-left, lower-right, upper-right, upper-left, in screen pixels.
    void GetScreenCorners(Vec2 out[4]) const;
    void GetScreenCorners(Vec2 screenSize, Vec2 out[4]) const;
    Rect ScreenRect() const { return Frame().ScreenRect(); }
};

// The frame an object's children are laid out in, for a screen of `screenSize` pixels: the root
// canvas's frame on a canvas object, the element's own with a RectTransform, else the parent's.
UiFrame FrameOf(const SceneObject& object, Vec2 screenSize);
// The current screen's size in pixels.
Vec2 ScreenSize();

}  // namespace engine
