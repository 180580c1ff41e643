// Screenshots read back, and pixel probes with a tolerance: a pixel is compared channel by channel, so small
// differences of rasterisers and drivers never fail a test.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <stb_image.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/art/image.h"

namespace testing_support {

// The character's body colour, as its sprite draws it.
inline constexpr engine::Color kCharacterBody{1.0f, 0x5d / 255.0f, 0x8f / 255.0f, 1};

// The PNG's pixels, top row first; an empty image when it cannot be read.
inline engine::art::Image LoadPng(const std::string& path) {
    engine::art::Image img;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return img;
    img.Resize(w, h);
    std::copy_n(data, img.rgba.size(), img.rgba.begin());
    stbi_image_free(data);
    return img;
}

// (x, y) in pixels from the lower-left corner, as the engine's screen coordinates are.
inline engine::Color PixelAt(const engine::art::Image& img, int x, int y) {
    const std::uint8_t* p = img.at(x, img.height - 1 - y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

inline testing::AssertionResult Near(const engine::art::Image& img, int x, int y, engine::Color want,
                                     float tolerance = 0.06f) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        return testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the image";
    const engine::Color got = PixelAt(img, x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("pixel ({}, {}) is ({:.3f}, {:.3f}, {:.3f}), expected ({:.3f}, {:.3f}, {:.3f})",
                                                      x, y, got.r, got.g, got.b, want.r, want.g, want.b);
}

}  // namespace testing_support
