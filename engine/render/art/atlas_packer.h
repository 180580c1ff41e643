// AtlasPacker: places rectangles on shelves of one texture, tallest first, with a gap between them so
// linear filtering and mipmaps never bleed a neighbour in.
#pragma once
#include <vector>

namespace engine::art {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackResult {
    int width = 0, height = 0;  // the texture: `width` as asked, height a power of two
    std::vector<PackedRect> rects;  // in the order of the input sizes
};

// `sizes` are (width, height) pairs. A rectangle wider than the texture gets the whole width (the
// caller keeps sprites far below it).
PackResult Pack(const std::vector<PackedRect>& sizes, int textureWidth, int gap);

}  // namespace engine::art
