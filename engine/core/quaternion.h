// Quaternion: a rotation in 3D, for the few places that turn a vector in space (debug drawing). The
// game's own objects turn about z only (Transform keeps a z angle).
#pragma once
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // A turn of `degrees` about `axis` (normalised here).
    static Quaternion AngleAxis(float degrees, Vec3 axis) {
        const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        if (length <= 0) return Identity();
        const float half = degrees * 0.5f * 3.14159265358979f / 180.0f;
        const float s = std::sin(half) / length;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    // The vector turned by this rotation.
    Vec3 operator*(Vec3 v) const {
        // v + 2w(q × v) + 2 q × (q × v), with q the vector part.
        const Vec3 q{x, y, z};
        const Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }

private:
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
};

}  // namespace engine
