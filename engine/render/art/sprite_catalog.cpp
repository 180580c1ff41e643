// Sprite catalogue: the resource store's provider for "Sprites/<name>".
#include "engine/render/art/sprite_catalog.h"

#include <memory>
#include <unordered_map>

#include "engine/content/resources.h"
#include "engine/render/art/atlas_fit.h"

namespace engine::art {

// Has is asked first so that an unknown name yields null without the warning Get would log. The
// lambda holds only a reference to the library.
void UseArtLibrary(const ArtLibrary& library) {
    Resources::Store().AddProvider(kSpritePrefix, [&library](std::string_view name) -> AssetRef<Asset> {
        return library.Has(name) ? library.Get(name) : nullptr;
    });
}

bool UseSpriteDefinitions(const std::string& directory) {
    std::vector<SpriteDefinition> read;
    bool ok = ReadSpriteDirectory(directory, read);
    // The files the window's atlas would refuse are left out here too.
    const std::vector<SpriteDefinition> definitions = FitInAtlas(std::move(read), kAtlasScale, ok);
    // Shared with the provider's lambda, which keeps the map alive after this function returns.
    auto sprites = std::make_shared<std::unordered_map<std::string, AssetRef<Sprite>>>();
    for (const SpriteDefinition& d : definitions) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = d.name;
        sprite->pixelSize = d.size;
        sprite->pixelsPerUnit = d.ppu;
        sprite->pivot = d.pivot;
        // No `uv` is set, as nothing is rasterised here. When a name occurs twice the later
        // definition replaces the earlier, as in ArtLibrary::Build.
        sprite->atlasKey = d.name;
        (*sprites)[d.name] = std::move(sprite);
    }
    Resources::Store().AddProvider(kSpritePrefix, [sprites](std::string_view name) -> AssetRef<Asset> {
        auto it = sprites->find(std::string(name));
        return it == sprites->end() ? nullptr : it->second;
    });
    // False also when FitInAtlas refused a file, not only when reading failed.
    return ok;
}

}  // namespace engine::art
