// AtlasPadding: extruding a picture's edges over its cell.
#include "engine/render/art/atlas_padding.h"

#include <algorithm>

namespace engine::art {

int PaddedCell(int side) { return (side + kAtlasPadding - 1) / kAtlasPadding * kAtlasPadding + 2 * kAtlasPadding; }

void ExtrudeEdges(Image& atlas, const PackedRect& picture, const PackedRect& cell) {
    if (picture.width <= 0 || picture.height <= 0) return;
    const int right = picture.x + picture.width - 1, bottom = picture.y + picture.height - 1;
    // Sideways first, row by row; then the widened top and bottom rows upward and downward.
    for (int y = picture.y; y <= bottom; ++y) {
        for (int x = cell.x; x < picture.x; ++x) std::copy_n(atlas.at(picture.x, y), 4, atlas.at(x, y));
        for (int x = right + 1; x < cell.x + cell.width; ++x) std::copy_n(atlas.at(right, y), 4, atlas.at(x, y));
    }
    const std::size_t row = std::size_t(cell.width) * 4;
    for (int y = cell.y; y < picture.y; ++y) std::copy_n(atlas.at(cell.x, picture.y), row, atlas.at(cell.x, y));
    for (int y = bottom + 1; y < cell.y + cell.height; ++y) std::copy_n(atlas.at(cell.x, bottom), row, atlas.at(cell.x, y));
}

}  // namespace engine::art
