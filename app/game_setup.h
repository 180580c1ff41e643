// GameSetup: what every run of the game does before its first frame, in the window or headless.
//
// RegisterTypes names every component and asset type for content, once per process. Prepare, with
// a runtime in place, also makes scene names load their content/scenes files and "Sprites/<name>"
// resolve to the generated art (design sizes only; the desktop then serves its atlas instead).
#pragma once

namespace GameSetup {

void RegisterTypes();
void Prepare();

}  // namespace GameSetup
