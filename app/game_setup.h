// GameSetup: what every run of the game does before its first frame, in the window or headless.
//
// RegisterTypes names every component and asset type for content, once per process. Prepare, with
// a runtime in place, also makes scene names load their content/scenes files and "Sprites/<name>"
// resolve to the generated art (design sizes only; the desktop then serves its atlas instead).
// HeadlessOptions are those of every headless run of the game: web answers at fixed frames, so a run
// against real servers repeats byte for byte.
#pragma once
#include "engine/headless/headless_runner.h"

namespace GameSetup {

void RegisterTypes();
void Prepare();
engine::HeadlessRunner::Options HeadlessOptions();

}  // namespace GameSetup
