// SafeArea: the part of the screen free of notches and rounded corners, for panels that keep their
// content inside it (desktop: the whole window).
#pragma once
#include "engine/core/math.h"

namespace engine {

struct SafeArea {
    // In screen pixels, origin lower left.
    static Rect Pixels();
    // As anchors of a full-screen parent: a RectTransform with these anchors and a zero sizeDelta and
    // anchoredPosition covers exactly the safe area.
    static void Anchors(Vec2& anchorMin, Vec2& anchorMax);
};

}  // namespace engine
