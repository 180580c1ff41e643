// The level gallery: for every shipped level, the whole level at its start and what the player sees
// halfway through its recorded solution, side by side in <dir>/level_NN.png, and all of them on one
// contact sheet, <dir>/index.png. Drawn offscreen (no display needed), each picture from its own
// replay in the window.
//
//   gremble --gallery DIR        (tools/gallery.sh writes docs/levels/)
#pragma once
#include <string>

namespace Replay {

// Exit status: 0, or kBadInput (with the reason on stderr) when a solution is missing, a replay
// cannot start or a picture cannot be written.
int RunGallery(const std::string& directory);

}  // namespace Replay
