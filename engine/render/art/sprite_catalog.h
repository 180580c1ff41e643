// Sprite catalogue: makes resource paths "Sprites/<name>" resolve to the generated art, so content
// names sprites like any other asset.
//
// On the desktop the sprites come from the built atlas (UseArtLibrary). Headless runs draw nothing,
// so there the sprites carry their design size, pixels per unit and pivot only, read from the
// definitions without rasterising anything (UseSpriteDefinitions). Call either once the runtime exists.
#pragma once
#include <string>

#include "engine/render/art/art_library.h"

namespace engine::art {

inline constexpr const char* kSpritePrefix = "Sprites/";

// The library must outlive the runtime's resource store.
void UseArtLibrary(const ArtLibrary& library);
// Returns false when a definition could not be read (logged); the others are still served.
bool UseSpriteDefinitions(const std::string& directory);

}  // namespace engine::art
