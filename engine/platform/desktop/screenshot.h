// Screenshot: the framebuffer read back into an Image and written as a PNG.
//
// Read after the frame is drawn and before the buffers are swapped. GL's rows come bottom-up; the
// Image is turned top-down as PNGs are, and its alpha is set opaque (the window is).
#pragma once
#include <string>

#include "engine/render/art/image.h"

namespace engine::desktop {

void ReadFramebuffer(int width, int height, art::Image& out);
// False, with a logged error, when the file cannot be written.
bool WritePng(const std::string& path, const art::Image& image);

}  // namespace engine::desktop
