// AtlasPadding: a sprite's border pixels repeated out to the edge of its cell in the atlas.
//
// Linear filtering and the mipmaps read past a picture's edge; with its own border colours there they
// see what a lone texture clamped at its edge would show, so pieces drawn side by side meet with no
// lighter line between them. Cells start on multiples of kAtlasPadding (a power of two), so the
// first log2(kAtlasPadding) mipmap levels never mix two cells.
#pragma once
#include "engine/render/art/atlas_packer.h"
#include "engine/render/art/image.h"

namespace engine::art {

// Atlas pixels around each sprite, on every side at least.
inline constexpr int kAtlasPadding = 8;

// The cell side for a picture `side` pixels long: rounded up to the padding, plus the padding twice.
int PaddedCell(int side);

// Copies the outermost rows and columns of `picture` outward over the rest of `cell`, corners included.
void ExtrudeEdges(Image& atlas, const PackedRect& picture, const PackedRect& cell);

}  // namespace engine::art
