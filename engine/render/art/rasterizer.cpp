// Rasteriser: signed-distance coverage per pixel for rectangles, rounded rectangles, circles and
// triangles, with an inner outline band.
#include "engine/render/art/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine::art {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Distance from p to the shape's edge in design pixels: negative inside.
float Distance(const Shape& s, Vec2 p) {
    switch (s.kind) {
        case ShapeKind::Rect: {
            const float hx = s.a[2] * 0.5f, hy = s.a[3] * 0.5f;
            const float r = std::min({s.radius, hx, hy});
            const float qx = std::abs(p.x - (s.a[0] + hx)) - hx + r, qy = std::abs(p.y - (s.a[1] + hy)) - hy + r;
            const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        }
        case ShapeKind::Circle:
            return (p - Vec2{s.a[0], s.a[1]}).Length() - s.radius;
        case ShapeKind::Triangle: {
            const Vec2 v[3] = {{s.a[0], s.a[1]}, {s.a[2], s.a[3]}, {s.a[4], s.a[5]}};
            float best = 1e30f;
            int crossings = 0;
            for (int i = 0, j = 2; i < 3; j = i++) {
                const Vec2 e = v[i] - v[j], w = p - v[j];
                const float t = Clamp01(Vec2::Dot(w, e) / std::max(Vec2::Dot(e, e), 1e-6f));
                best = std::min(best, (w - e * t).Length());
                // Even-odd test for the sign.
                if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    ++crossings;
            }
            return (crossings & 1) ? -best : best;
        }
    }
    return 1e30f;
}

// Bounding box in design pixels, one pixel wider for the smoothed edge.
Rect Bounds(const Shape& s) {
    switch (s.kind) {
        case ShapeKind::Rect: return {s.a[0] - 1, s.a[1] - 1, s.a[2] + 2, s.a[3] + 2};
        case ShapeKind::Circle: return {s.a[0] - s.radius - 1, s.a[1] - s.radius - 1, 2 * s.radius + 2, 2 * s.radius + 2};
        case ShapeKind::Triangle: {
            const float x0 = std::min({s.a[0], s.a[2], s.a[4]}), x1 = std::max({s.a[0], s.a[2], s.a[4]});
            const float y0 = std::min({s.a[1], s.a[3], s.a[5]}), y1 = std::max({s.a[1], s.a[3], s.a[5]});
            return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
        }
    }
    return {};
}

// Premultiplied "over": src (straight colour c at coverage k) onto the pixel.
void Over(std::uint8_t* px, Color c, float k) {
    const float a = c.a * k;
    if (a <= 0) return;
    const float inv = 1 - a;
    px[0] = std::uint8_t(std::lround(std::min(255.0f, c.r * a * 255 + px[0] * inv)));
    px[1] = std::uint8_t(std::lround(std::min(255.0f, c.g * a * 255 + px[1] * inv)));
    px[2] = std::uint8_t(std::lround(std::min(255.0f, c.b * a * 255 + px[2] * inv)));
    px[3] = std::uint8_t(std::lround(std::min(255.0f, a * 255 + px[3] * inv)));
}

}  // namespace

void Rasterize(std::span<const Shape> shapes, float scale, Image& target, int left, int top, int width, int height) {
    for (const Shape& s : shapes) {
        const Rect b = Bounds(s);
        // Clamped while still floats: a shape far outside the rectangle (or not finite) must not reach
        // the conversion to int, which is undefined beyond int's range.
        const auto pixel = [](float v, int limit) { return v >= 0 ? v <= float(limit) ? int(v) : limit : 0; };
        const int x0 = pixel(std::floor(b.x * scale), width), y0 = pixel(std::floor(b.y * scale), height);
        const int x1 = pixel(std::ceil((b.x + b.width) * scale), width);
        const int y1 = pixel(std::ceil((b.y + b.height) * scale), height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{(float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale};
                const float d = Distance(s, p) * scale;  // atlas pixels
                if (d >= 0.5f) continue;
                std::uint8_t* px = target.at(left + x, top + y);
                if (s.outlineWidth > 0 && s.outline.a > 0) {
                    Over(px, s.outline, Clamp01(0.5f - d));
                    Over(px, s.fill, Clamp01(0.5f - (d + s.outlineWidth * scale)));
                } else {
                    Over(px, s.fill, Clamp01(0.5f - d));
                }
            }
        }
    }
}

}  // namespace engine::art
