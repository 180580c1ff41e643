// UiFrame: where an interface element sits on the screen: its rectangle in its own units and the
// mapping from those units to screen pixels (screen = origin + scale * local, per axis).
//
// Elements do not rotate: a Transform's z rotation is ignored by the interface, its local scale is not.
#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct UiFrame {
    Vec2 origin;        // screen pixels of the local point (0, 0): the element's pivot
    Vec2 scale{1, 1};   // screen pixels per local unit
    Rect rect;          // the element's rectangle, local units

    Vec2 ToScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }

    // The rectangle in screen pixels (a negative scale mirrors it; the result is never negative-sized).
    Rect ScreenRect() const {
        const Vec2 a = ToScreen({rect.x, rect.y});
        const Vec2 b = ToScreen({rect.x + rect.width, rect.y + rect.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // The whole screen at one pixel per unit: the frame of elements under no canvas.
    static UiFrame Screen(Vec2 screenSize) { return {{0, 0}, {1, 1}, {0, 0, screenSize.x, screenSize.y}}; }
};

}  // namespace engine
