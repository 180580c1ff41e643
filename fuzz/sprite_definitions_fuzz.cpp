// Fuzz target: a sprite definition file, read and rasterised into an atlas as the desktop does at
// start-up (at 1 atlas pixel a design pixel, to keep each run short).
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/art/art_library.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::art::SpriteDefinition> definitions;
    (void)engine::art::ReadSpriteDefinitions(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                             definitions);
    engine::art::ArtLibrary library;
    (void)library.Build(definitions, 1);
    return 0;
}
