// ScreenCapture: the screen as drawn, as a texture.
//
// Call it after rendering (an end-of-frame wait), before the frame is shown. The desktop session is the
// source of the pictures; with no source (headless runs) the capture is a blank texture of the
// screen's size, so tools behave the same and simply see nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/art/image.h"

namespace engine {

// An RGBA picture, 8 bits a channel, rows bottom-up: pixel (0, 0) is the lower-left one, as screen
// coordinates have it.
struct Texture2D {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Texture2D() = default;
    Texture2D(int w, int h) : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgba(std::size_t(width) * height * 4, 0) {}

    // Outside the picture: transparent black.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Nothing to upload here; kept so code reads as it does on a device.
    void Apply() {}
};

class ScreenCapture {
public:
    using Source = std::function<void(art::Image&)>;  // fills a top-down picture of the screen
    static void SetSource(Source source);
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace engine
