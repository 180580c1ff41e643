// The demo scenes, built in code from the generated art until the game's own scenes exist:
//   "demo"     a small test level (ground, bricks, spikes, a goal, the character) and the three hold
//              buttons; the character moves with the buttons or the keys
//   "overlay"  the demo level behind the cutout overlay, its round hole on the character
//   "text"     a caption over a plain background
// Every scene has a main camera 16 world units tall centred on the origin.
#pragma once
#include "engine/render/art/art_library.h"

namespace engine::desktop {

// Registers the builders with the scene manager. `art` must outlive the scenes' use of it.
void RegisterDemoScenes(const art::ArtLibrary& art);

}  // namespace engine::desktop
