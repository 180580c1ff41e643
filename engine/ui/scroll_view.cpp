// ScrollView: normalised position and dragging, worked out in screen pixels.
#include "engine/ui/scroll_view.h"

#include <algorithm>

namespace engine {
namespace {

// Per axis: how far the content's lower-left corner is from the viewport's, as a share of the part
// of the content that does not fit.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float hidden = contentSize - viewSize;
    return hidden > 0 ? (viewMin - contentMin) / hidden : 0.0f;
}

}  // namespace

RectTransform* ScrollView::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    RectTransform* c = content.Get();
    SceneObject* parent = c ? c->gameObject().parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 ScrollView::normalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!content || !view) return {0, 0};
    const Rect v = view->ScreenRect(), c = content->ScreenRect();
    return {Normalized(v.x, v.width, c.x, c.width), Normalized(v.y, v.height, c.y, c.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const RectTransform* view = ViewRect();
    if (!content || !view) return;
    const Rect v = view->ScreenRect(), c = content->ScreenRect();
    Vec2 move{0, 0};
    if (c.width > v.width) move.x = (v.x - position.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) move.y = (v.y - position.y * (c.height - v.height)) - c.y;
    MoveContent(move, true, true);
}

void ScrollView::OnDrag(const PointerEventData& data) { MoveContent(data.delta, horizontal, vertical); }

void ScrollView::MoveContent(Vec2 pixels, bool alongX, bool alongY) {
    const RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!c || !view) return;
    const Rect v = view->ScreenRect(), r = c->ScreenRect();
    // Keep the viewport inside the content on each axis the content overflows.
    auto clampAxis = [](bool on, float delta, float viewMin, float viewSize, float min, float size) {
        if (!on || size <= viewSize) return 0.0f;
        return std::clamp(delta, viewMin + viewSize - (min + size), viewMin - min);
    };
    const Vec2 d{clampAxis(alongX, pixels.x, v.x, v.width, r.x, r.width),
                 clampAxis(alongY, pixels.y, v.y, v.height, r.y, r.height)};
    if (d.x == 0 && d.y == 0) return;
    const SceneObject* parent = c->gameObject().parent();
    const UiFrame pf = parent ? FrameOf(*parent, ScreenSize()) : UiFrame::Screen(ScreenSize());
    c->anchoredPosition += Vec2{pf.scale.x != 0 ? d.x / pf.scale.x : 0, pf.scale.y != 0 ? d.y / pf.scale.y : 0};
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
