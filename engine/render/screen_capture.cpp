// ScreenCapture: the source's picture turned bottom-up, or a blank one.
#include "engine/render/screen_capture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/application.h"

namespace engine {
namespace {

// Holds one picture source for the whole program and copies what it draws into a texture with the
// rows in reverse order. SetSource and CaptureScreenshotAsTexture share it through this function,
// whose static is built on first use and is empty until set.
ScreenCapture::Source& CurrentSource() {
    static ScreenCapture::Source source;
    return source;
}

// The clamp comes first because a float outside the byte's range has no defined conversion. Adding
// 0.5 makes the cut round to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes a pixel, row by row: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

void ScreenCapture::SetSource(Source source) { CurrentSource() = std::move(source); }

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    if (!CurrentSource()) return std::make_shared<Texture2D>(Application::screenWidth(), Application::screenHeight());
    art::Image picture;
    CurrentSource()(picture);
    auto texture = std::make_shared<Texture2D>(picture.width, picture.height);
    const std::size_t row = std::size_t(picture.width) * 4;
    // At height 3, texture rows 0, 1 and 2 come from picture rows 2, 1 and 0.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&texture->rgba[std::size_t(y) * row], picture.at(0, picture.height - 1 - y), row);
    return texture;
}

}  // namespace engine
