// ArtLibrary: every sprite of content/art, rasterised once at start-up into one atlas image.
//
// Sprites are asked for by name ("player_idle"); the returned Sprite carries its design pixel size,
// pixels per unit, pivot and its place in the atlas (uv). The atlas is drawn at `scale` atlas pixels
// per design pixel (2 by default: a 64-pixel-per-unit design stays crisp on a 1080-wide phone).
// A white block in the atlas serves flat-colour quads. Each picture is ringed by copies of its own
// border pixels (atlas_padding.h), so pieces drawn side by side show no seam.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/art/atlas_fit.h"
#include "engine/render/art/image.h"
#include "engine/render/art/sprite_definition.h"
#include "engine/render/sprite.h"

namespace engine::art {

class ArtLibrary {
public:
    // Reads every *.json directly in `directory`, in name order, and builds the atlas. Errors are
    // logged; what could be read is still built, but a file whose sprites would not fit in the atlas
    // is refused whole (atlas_fit.h). Returns false when anything failed.
    bool LoadDirectory(const std::string& directory, float scale = kAtlasScale);
    // Builds the atlas from definitions already read. A sprite that does not fit in the largest atlas
    // (kMaxAtlasHeight) is left out with an error; returns false then.
    [[nodiscard]] bool Build(const std::vector<SpriteDefinition>& definitions, float scale = kAtlasScale);

    // Null, with a warning, for an unknown sprite.
    AssetRef<Sprite> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return sprites_.count(std::string(name)) != 0; }
    std::size_t size() const { return sprites_.size(); }

    const Image& atlas() const { return atlas_; }
    // Texture coordinates of the middle of the white block (for flat colours).
    Rect whiteUV() const { return white_; }

private:
    std::unordered_map<std::string, AssetRef<Sprite>> sprites_;
    Image atlas_;
    Rect white_;
};

}  // namespace engine::art
