// RectTransform: anchored layout and the walk up to the root canvas.
#include "engine/ui/rect_transform.h"

#include "engine/core/application.h"
#include "engine/ui/canvas.h"

namespace engine {

UiFrame RectTransform::Layout(const UiFrame& parent) const {
    const Rect& p = parent.rect;
    const Vec2 span{anchorMax.x - anchorMin.x, anchorMax.y - anchorMin.y};
    // In a parent 1000 wide, anchors 0 to 1 with sizeDelta -20 give 980; equal anchors make the
    // span zero and leave sizeDelta alone.
    const Vec2 size{p.width * span.x + sizeDelta.x, p.height * span.y + sizeDelta.y};
    // The anchors' reference point: where the pivot would sit with a zero anchored position.
    const Vec2 reference{p.x + p.width * (anchorMin.x + span.x * pivot.x),
                         p.y + p.height * (anchorMin.y + span.y * pivot.y)};
    // For a parent from 0 to 1000, anchors 0.25 and 0.75 with pivot 0.5 put the reference at 500.
    const Vec2 local = reference + anchoredPosition;
    const Vec3 s = transform().localScale();
    UiFrame f;
    // The parent's frame converts the pivot to pixels, so this element's own scale does not move
    // it.
    f.origin = parent.ToScreen(local);
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Measured from the pivot, which is the frame's zero: width 200 with pivot 0.5 starts at -100.
    // Scaling therefore grows the element around its pivot, and children must add p.x and p.y
    // above.
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

UiFrame RectTransform::Frame() const { return Frame(ScreenSize()); }
UiFrame RectTransform::Frame(Vec2 screenSize) const { return FrameOf(gameObject(), screenSize); }

void RectTransform::GetScreenCorners(Vec2 out[4]) const { GetScreenCorners(ScreenSize(), out); }

void RectTransform::GetScreenCorners(Vec2 screenSize, Vec2 out[4]) const {
    const Rect r = Frame(screenSize).ScreenRect();
    out[0] = {r.x, r.y};
    out[1] = {r.x + r.width, r.y};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x, r.y + r.height};
}

UiFrame FrameOf(const SceneObject& object, Vec2 screenSize) {
    // A root canvas ends the walk, so its own RectTransform and anything above it are ignored. A
    // nested canvas falls through and is laid out like any element.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->RootFrame(screenSize);
    // Without a canvas above, the topmost object is laid out in the plain screen frame.
    const UiFrame parent = object.parent() ? FrameOf(*object.parent(), screenSize) : UiFrame::Screen(screenSize);
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Layout(parent);
    return parent;
}

Vec2 ScreenSize() { return {float(Application::screenWidth()), float(Application::screenHeight())}; }

}  // namespace engine
