// Reading a PNG back into an Image (the gallery's panels, tests of what the window drew).
#pragma once
#include <string>

#include "engine/render/art/image.h"

namespace Replay {

// False when the file cannot be read as a picture; `out` then holds nothing useful.
bool ReadPng(const std::string& path, engine::art::Image& out);

}  // namespace Replay
