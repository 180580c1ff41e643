// Shape: one primitive of a sprite definition. Coordinates are design pixels with the origin at the
// sprite's top-left corner and y growing downward; the rasteriser scales them to atlas pixels.
//
// Every shape has a fill and an optional outline drawn inside its edge (`outlineWidth` design pixels),
// so an outlined shape keeps the size it was given.
#pragma once
#include "engine/core/math.h"

namespace engine::art {

enum class ShapeKind { Rect, Circle, Triangle };

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    // Rect: x, y, w, h in a[0..3]; radius rounds its corners.
    // Circle: centre a[0], a[1] and radius `radius`.
    // Triangle: corners (a[0], a[1]), (a[2], a[3]), (a[4], a[5]).
    float a[6] = {};
    float radius = 0;
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;
};

}  // namespace engine::art
