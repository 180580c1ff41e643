// AtlasPacker: places rectangles on shelves of one texture, the first one given first and then the
// tallest first, with a gap between them so linear filtering and mipmaps never bleed a neighbour in.
#pragma once
#include <vector>

namespace engine::art {

// The tallest texture the packer makes: 2048 × 4096 RGBA is 32 MiB, and every GPU the game targets
// takes 4096 a side.
inline constexpr int kMaxAtlasHeight = 4096;

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackResult {
    int width = 0, height = 0;  // the texture: `width` as asked, height a power of two
    std::vector<PackedRect> rects;  // in the order of the input sizes
    std::vector<bool> placed;       // false for a rectangle that did not fit below `maxHeight`
};

// `sizes` are (width, height) pairs. A rectangle wider than the texture gets the whole width (the
// caller keeps sprites far below it). Rectangles that would reach below `maxHeight` are left out.
PackResult Pack(const std::vector<PackedRect>& sizes, int textureWidth, int gap, int maxHeight = kMaxAtlasHeight);

}  // namespace engine::art
