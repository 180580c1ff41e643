// Screenshot: glReadPixels, row flip, stb_image_write.
#include "engine/platform/desktop/screenshot.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/desktop/gl.h"

// stb's single-file writer is compiled here, once, with its own warnings silenced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::desktop {

// Reads the bound framebuffer straight into the image's own storage and corrects it there, so the
// image is resized before GL writes to it. The PNG writer takes tightly packed RGBA rows and makes
// no GL calls.
void ReadFramebuffer(int width, int height, art::Image& out) {
    out.Resize(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    const std::size_t row = std::size_t(width) * 4;
    // Each swap settles two rows, so half the height is enough: with height 5, rows 0 and 1 trade
    // with 4 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(out.at(0, y), out.at(0, y) + row, out.at(0, height - 1 - y));
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

bool WritePng(const std::string& path, const art::Image& image) {
    // The last argument is the row stride in bytes; zero is the writer's failure result.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error(fmt::format("screenshot: cannot write {}", path));
        return false;
    }
    return true;
}

}  // namespace engine::desktop
