// AtlasFit: which definition files go into the atlas, whose size is bounded (kAtlasWidth by
// kMaxAtlasHeight atlas pixels).
//
// A file goes in whole or not at all. Files are taken the smallest first (by the atlas area of their
// sprites' cells; equal ones in the order given), each only when it still packs with those taken
// before it. A file that would not fit is refused alone, with an error naming it and why, and every
// other file still loads: one oversized file cannot leave the game's own sprites out. The window's
// atlas and the headless catalogue fit alike, so a sprite is missing from both or from neither.
#pragma once
#include <vector>

#include "engine/render/art/atlas_packer.h"
#include "engine/render/art/sprite_definition.h"

namespace engine::art {

inline constexpr int kAtlasWidth = 2048;
inline constexpr int kAtlasWhite = 8;  // side of the white block for flat colours, atlas pixels
inline constexpr float kAtlasScale = 2;  // atlas pixels a design pixel, unless told otherwise

// The padded cells to pack: the white block's first, then one a definition, in their order.
// `pictures` gets the unpadded sizes in the same order.
std::vector<PackedRect> AtlasCells(const std::vector<SpriteDefinition>& definitions, float scale,
                                   std::vector<PackedRect>* pictures = nullptr);

// The definitions of the files that fit, in their order; refused files are logged. `ok` becomes
// false when a file was refused.
std::vector<SpriteDefinition> FitInAtlas(std::vector<SpriteDefinition> definitions, float scale, bool& ok);

}  // namespace engine::art
