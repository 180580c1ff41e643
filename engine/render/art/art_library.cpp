// ArtLibrary: reading definitions, packing and rasterising the atlas.
#include "engine/render/art/art_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/art/atlas_packer.h"
#include "engine/render/art/atlas_padding.h"
#include "engine/render/art/rasterizer.h"

namespace engine::art {

namespace {

// The picture's place inside its packed cell: in from the cell's corner by the padding, cut to the cell
// for a picture as wide as the atlas.
PackedRect PictureIn(const PackedRect& cell, int width, int height) {
    return {cell.x + kAtlasPadding, cell.y + kAtlasPadding, std::min(width, cell.width - 2 * kAtlasPadding),
            std::min(height, cell.height - 2 * kAtlasPadding)};
}
}  // namespace

bool ArtLibrary::LoadDirectory(const std::string& directory, float scale) {
    std::vector<SpriteDefinition> defs;
    bool ok = ReadSpriteDirectory(directory, defs);
    return Build(FitInAtlas(std::move(defs), scale, ok), scale) && ok;
}

bool ArtLibrary::Build(const std::vector<SpriteDefinition>& definitions, float scale) {
    // The pictures' sizes in atlas pixels, the white block's first; their padded cells are packed edge
    // to edge, as the padding keeps the pictures apart.
    std::vector<PackedRect> pictures;
    const std::vector<PackedRect> cells = AtlasCells(definitions, scale, &pictures);
    const PackResult packed = Pack(cells, kAtlasWidth, 0);
    atlas_.Resize(packed.width, packed.height);
    const float W = float(packed.width), H = float(packed.height);

    const PackedRect w = PictureIn(packed.rects[0], kAtlasWhite, kAtlasWhite);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) std::fill_n(atlas_.at(w.x + x, w.y + y), 4, std::uint8_t(255));
    white_ = {(float(w.x) + kAtlasWhite * 0.5f) / W, (float(w.y) + kAtlasWhite * 0.5f) / H, 0, 0};

    sprites_.clear();
    bool ok = true;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const SpriteDefinition& d = definitions[i];
        if (!packed.placed[i + 1]) {
            Log::Error(fmt::format("art: sprite \"{}\" left out: the atlas is full ({} by {} pixels)", d.name,
                                   kAtlasWidth, kMaxAtlasHeight));
            ok = false;
            continue;
        }
        const PackedRect r = PictureIn(packed.rects[i + 1], pictures[i + 1].width, pictures[i + 1].height);
        Rasterize(d.shapes, scale, atlas_, r.x, r.y, r.width, r.height);
        ExtrudeEdges(atlas_, r, packed.rects[i + 1]);
        auto s = std::make_shared<Sprite>();
        s->name = d.name;
        s->atlasKey = d.name;
        s->pixelSize = d.size;
        s->pixelsPerUnit = d.ppu;
        s->pivot = d.pivot;
        s->uv = {float(r.x) / W, float(r.y) / H, float(r.width) / W, float(r.height) / H};
        sprites_[d.name] = std::move(s);
    }
    return ok;
}

AssetRef<Sprite> ArtLibrary::Get(std::string_view name) const {
    if (auto it = sprites_.find(std::string(name)); it != sprites_.end()) return it->second;
    Log::Warning(fmt::format("art: no sprite named \"{}\"", name));
    return nullptr;
}

}  // namespace engine::art
