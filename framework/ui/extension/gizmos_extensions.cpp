// GizmosExtensions: the line sequences.
#include "framework/ui/extension/gizmos_extensions.h"

#include <cmath>

#include "engine/render/debug_lines.h"

namespace GameEngine::Core::Extension {
namespace {

// Builds flat outlines from straight segments handed to the engine's debug lines, keeping no state
// between calls. Both rectangle methods compute four corners and pass them to Loop, while the
// circle and the arc sample points along their curve and join neighbours, so more segments give a
// smoother line. The circle needs this factor because the standard cosine and sine take radians.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The remainder joins corner 3 back to corner 0. Corners must follow the outline in order, or the
// edges would cross.
void Loop(const engine::Vec3 (&corners)[4], engine::Color color, float deltaTime) {
    for (int i = 0; i < 4; ++i) engine::Debug::DrawLine(corners[i], corners[(i + 1) % 4], color, deltaTime);
}

}  // namespace

void GizmosExtensions::DrawRectangle(engine::Vec3 position, engine::Vec3 size, engine::Quaternion quaternion,
                                     engine::Color color, float deltaTime) {
    const float hx = size.x / 2, hz = size.z / 2;
    // The offsets are turned before position is added, so the rectangle rotates about its own
    // centre. A tilting quaternion lifts corners out of the horizontal plane.
    const engine::Vec3 corners[4] = {position + quaternion * engine::Vec3{-hx, 0, -hz},
                                     position + quaternion * engine::Vec3{hx, 0, -hz},
                                     position + quaternion * engine::Vec3{hx, 0, hz},
                                     position + quaternion * engine::Vec3{-hx, 0, hz}};
    Loop(corners, color, deltaTime);
}

void GizmosExtensions::DrawWireCircle(engine::Vec3 center, float radius, engine::Color color, float deltaTime,
                                      int segments) {
    auto at = [&](int i) {
        // With 40 segments a step is 9 degrees: point 10 lies at 90 degrees, towards +z, and point
        // 40 falls on point 0 and closes the circle.
        const float a = 360.0f / float(segments) * float(i) * kDegrees;
        return engine::Vec3{center.x + std::cos(a) * radius, center.y + 0.1f, center.z + std::sin(a) * radius};
    };
    for (int i = 0; i < segments; ++i) engine::Debug::DrawLine(at(i), at(i + 1), color, deltaTime);
}

void GizmosExtensions::DrawWireArc(engine::Vec3 position, float distance, float angleFrom, float angleTo,
                                   engine::Color color, float deltaTime, int segments) {
    if (segments <= 0) return;
    auto at = [&](float degrees) {
        const engine::Vec3 forward =
            engine::Quaternion::AngleAxis(degrees, {0, 1, 0}) * engine::Vec3{0, 0, 1};
        return position + forward * distance;
    };
    engine::Vec3 previous = at(angleFrom);
    for (int i = 1; i <= segments; ++i) {
        // Each angle is measured from angleFrom instead of adding up steps, so rounding does not
        // build up. From 0 to 90 in 20 segments, i = 10 gives 45; an angleTo below angleFrom
        // sweeps the other way.
        const engine::Vec3 next = at(angleFrom + (angleTo - angleFrom) / float(segments) * float(i));
        engine::Debug::DrawLine(previous, next, color, deltaTime);
        previous = next;
    }
}

void GizmosExtensions::DrawRect(engine::Rect rectangle, engine::Color color, float deltaTime) {
    // Here x and y are the centre, not a corner: a rectangle (2, 3) of 4 × 2 covers x from 0 to 4
    // and z from 2 to 4.
    const float x = rectangle.x, y = rectangle.y, hw = rectangle.width / 2, hh = rectangle.height / 2;
    const engine::Vec3 corners[4] = {{x - hw, 0, y + hh}, {x + hw, 0, y + hh}, {x + hw, 0, y - hh}, {x - hw, 0, y - hh}};
    Loop(corners, color, deltaTime);
}

}  // namespace GameEngine::Core::Extension
