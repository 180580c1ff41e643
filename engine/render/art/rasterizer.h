// Rasteriser: draws shapes into an Image with anti-aliased edges, from each shape's signed distance
// (one pixel of smoothing at the edge), composited in order with premultiplied alpha.
#pragma once
#include <span>

#include "engine/render/art/image.h"
#include "engine/render/art/shape.h"

namespace engine::art {

// Draws `shapes` into the rectangle of `target` at (left, top), `scale` atlas pixels per design pixel.
// Pixels outside that rectangle are never touched.
void Rasterize(std::span<const Shape> shapes, float scale, Image& target, int left, int top, int width, int height);

}  // namespace engine::art
