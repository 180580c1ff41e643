// ScrollViewFocusFunctions: scrolls a scroll view so that a point of its content, or an item in it,
// sits in the middle of the viewport (the content's parent), at once or eased over time.
//
// Points are in the content's own units from its lower-left corner. Per axis, when that axis scrolls
// and the content is larger than the viewport, the normalised position is
//   clamp01((point × content scale − viewport ÷ 2) ÷ (content size × content scale − viewport));
// an axis that does not scroll, or whose content fits, keeps its position.
//
// The routines are started by the caller (component.StartRoutine(...)) and count unscaled time, so a
// paused game still scrolls: speed 2 reaches the target in half a second. A speed of 0 or less would
// never get there: it jumps to the target.
#pragma once
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace GameEngine::Core::GUIs {

class ScrollViewFocusFunctions {
public:
    static engine::Vec2 CalculateFocusedScrollPosition(const engine::ScrollView& scrollView, engine::Vec2 focusPoint);
    static engine::Vec2 CalculateFocusedScrollPosition(const engine::ScrollView& scrollView,
                                                       const engine::RectTransform& item);
    static void FocusAtPoint(engine::ScrollView& scrollView, engine::Vec2 focusPoint);
    static void FocusOnItem(engine::ScrollView& scrollView, const engine::RectTransform& item);

    static engine::Routine LerpToScrollPositionRoutine(engine::ScrollView& scrollView, engine::Vec2 targetNormalizedPos,
                                                       float speed);
    static engine::Routine FocusAtPointRoutine(engine::ScrollView& scrollView, engine::Vec2 focusPoint, float speed);
    static engine::Routine FocusOnItemRoutine(engine::ScrollView& scrollView, const engine::RectTransform& item,
                                              float speed);
};

}  // namespace GameEngine::Core::GUIs
