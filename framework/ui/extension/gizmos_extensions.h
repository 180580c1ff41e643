// GizmosExtensions: rectangles, circles and arcs drawn with the engine's timed debug lines
// (engine::Debug::DrawLine), each line visible for `deltaTime` seconds. Shapes lie in the horizontal
// plane (x, z): the debug view of a level seen from above.
//
// Segment counts of 0 or less draw nothing.
#pragma once
#include "engine/core/math.h"
#include "engine/core/quaternion.h"

namespace GameEngine::Core::Extension {

class GizmosExtensions {
public:
    // Corners position + rotation × (∓size.x / 2, 0, ∓size.z / 2), in the order (−,−), (+,−), (+,+),
    // (−,+), closed; size.y is not used.
    static void DrawRectangle(engine::Vec3 position, engine::Vec3 size, engine::Quaternion quaternion,
                              engine::Color color, float deltaTime);
    // `segments` chords; points (center.x + cos·radius, center.y + 0.1, center.z + sin·radius).
    static void DrawWireCircle(engine::Vec3 center, float radius, engine::Color color, float deltaTime,
                               int segments = 40);
    // From the forward axis (0, 0, 1) turned about the vertical by angleFrom, to angleTo, at
    // `distance` from `position`, in `segments` chords.
    static void DrawWireArc(engine::Vec3 position, float distance, float angleFrom, float angleTo,
                            engine::Color color, float deltaTime, int segments = 20);
    // The rectangle centred on its (x, y), laid flat at height 0 with its y as the depth, closed.
    static void DrawRect(engine::Rect rectangle, engine::Color color, float deltaTime);
};

}  // namespace GameEngine::Core::Extension
