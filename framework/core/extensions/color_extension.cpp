// ColorExtension: text to colour through a 32-bit FNV-1a hash.
#include "framework/core/extensions/color_extension.h"

#include <cstdint>

namespace GameEngine::Core::Extension::ColorExtension {

engine::Color GenerateColorByText(std::string_view inputText) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : inputText) {
        h ^= c;
        h *= 16777619u;
    }
    auto channel = [h](int shift) { return float((h >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1.0f};
}

}  // namespace GameEngine::Core::Extension::ColorExtension
