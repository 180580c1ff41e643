// ScrollViewFocusFunctions: the focus formulas and the eased scroll.
#include "framework/ui/guis/scroll_view_focus_functions.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace GameEngine::Core::GUIs {
namespace {

// An element's rectangle in its own units (what the layout gives it on the current screen).
engine::Rect LocalRect(const engine::SceneObject& o) { return engine::FrameOf(o, engine::ScreenSize()).rect; }

}  // namespace

// Begins with the current position and overwrites just the axes that can move, so callers can
// apply the result without checking which ones those are. Lacking content or a parent to act as
// viewport, it returns the current position unchanged.
engine::Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const engine::ScrollView& scrollView,
                                                                      engine::Vec2 focusPoint) {
    const engine::RectTransform* content = scrollView.content.Get();
    const engine::SceneObject* parent = content ? content->gameObject().parent() : nullptr;
    engine::Vec2 result = scrollView.normalizedPosition();
    if (!content || !parent) return result;
    // The content's size and the focus point are brought into the viewport's units by the
    // content's own scale; comparing them unscaled would misplace the focus on zoomed content.
    const engine::Vec3 scale = content->transform().localScale();
    const engine::Rect c = LocalRect(content->gameObject());
    const engine::Rect v = LocalRect(*parent);
    const engine::Vec2 contentSize{c.width * scale.x, c.height * scale.y};
    const engine::Vec2 viewportSize{v.width, v.height};
    const engine::Vec2 focus{focusPoint.x * scale.x, focusPoint.y * scale.y};
    // The strict comparison keeps the divisor above 0. With content 2000 wide and a viewport of
    // 500, a focus at 1000 gives (1000 − 250) ÷ 1500 = 0.5; a focus at 100 gives −0.1, clamped to
    // 0, so points near an edge cannot be centred.
    if (scrollView.horizontal && contentSize.x > viewportSize.x)
        result.x = std::clamp((focus.x - viewportSize.x / 2) / (contentSize.x - viewportSize.x), 0.0f, 1.0f);
    if (scrollView.vertical && contentSize.y > viewportSize.y)
        result.y = std::clamp((focus.y - viewportSize.y / 2) / (contentSize.y - viewportSize.y), 0.0f, 1.0f);
    return result;
}

// Reduces the item to one point in the content's units and leaves the formula to the other
// overload. Going through screen coordinates means the item need not be a direct child of the
// content.
engine::Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const engine::ScrollView& scrollView,
                                                                      const engine::RectTransform& item) {
    const engine::RectTransform* content = scrollView.content.Get();
    if (!content) return scrollView.normalizedPosition();
    // The item's centre on screen, then in the content's units from its pivot, then from its corner.
    const engine::Vec2 screenSize = engine::ScreenSize();
    const engine::UiFrame itemFrame = engine::FrameOf(item.gameObject(), screenSize);
    const engine::Rect r = itemFrame.rect;
    // The middle of the rectangle is used, so the item's pivot does not shift the focus.
    const engine::Vec2 centre = itemFrame.ToScreen({r.x + r.width / 2, r.y + r.height / 2});
    const engine::UiFrame contentFrame = engine::FrameOf(content->gameObject(), screenSize);
    // Subtracting the origin and dividing by the scale undoes the content's placement on screen;
    // both scale components must be non-zero.
    const engine::Vec2 inContent{(centre.x - contentFrame.origin.x) / contentFrame.scale.x,
                                 (centre.y - contentFrame.origin.y) / contentFrame.scale.y};
    const engine::Vec2 size{contentFrame.rect.width, contentFrame.rect.height};
    // Adding size × pivot moves the zero point from the pivot to the lower-left corner: with a
    // height of 1000 and a pivot y of 1, −200 becomes 800.
    return CalculateFocusedScrollPosition(
        scrollView, {inContent.x + size.x * content->pivot.x, inContent.y + size.y * content->pivot.y});
}

void ScrollViewFocusFunctions::FocusAtPoint(engine::ScrollView& scrollView, engine::Vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollViewFocusFunctions::FocusOnItem(engine::ScrollView& scrollView, const engine::RectTransform& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

engine::Routine ScrollViewFocusFunctions::LerpToScrollPositionRoutine(engine::ScrollView& scrollView,
                                                                      engine::Vec2 targetNormalizedPos, float speed) {
    // A plain reference cannot tell whether the scroll view still exists after a wait; this one is
    // tested on each pass before it is used.
    const engine::Ref<engine::ScrollView> view = &scrollView;
    if (speed <= 0) {
        scrollView.SetNormalizedPosition(targetNormalizedPos);
        co_return;
    }
    const engine::Vec2 start = scrollView.normalizedPosition();
    float t = 0;
    scrollView.SetNormalizedPosition(start);
    co_await engine::NextFrame();
    for (;;) {
        if (!view) co_return;
        t += speed * engine::Time::unscaledDeltaTime();
        // Finishing on the target itself makes the end exact. A long frame could carry t past 1,
        // where the easing curve turns back: t = 1.5 would give 0.75.
        if (t >= 1) {
            view->SetNormalizedPosition(targetNormalizedPos);
            co_return;
        }
        // Fast at first, then slowing: at t = 0.5 three quarters of the way is done. Interpolating
        // from the fixed start keeps the steps from compounding.
        const float eased = 1 - (1 - t) * (1 - t);
        view->SetNormalizedPosition(start + (targetNormalizedPos - start) * eased);
        co_await engine::NextFrame();
    }
}

// The target is computed once, before the easing, so content that is resized during the scroll is
// not followed.
engine::Routine ScrollViewFocusFunctions::FocusAtPointRoutine(engine::ScrollView& scrollView, engine::Vec2 focusPoint,
                                                              float speed) {
    co_await LerpToScrollPositionRoutine(scrollView, CalculateFocusedScrollPosition(scrollView, focusPoint), speed);
}

// The item is read just for the target, before the first wait of the easing; it need not live
// longer, and its later movement has no effect.
engine::Routine ScrollViewFocusFunctions::FocusOnItemRoutine(engine::ScrollView& scrollView,
                                                             const engine::RectTransform& item, float speed) {
    co_await LerpToScrollPositionRoutine(scrollView, CalculateFocusedScrollPosition(scrollView, item), speed);
}

}  // namespace GameEngine::Core::GUIs
