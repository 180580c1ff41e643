// LoadBehindTransition: a scene change behind the cutout transition when its overlay is there (the
// game as booted), else at once (a scene played on its own, tests).
#pragma once
#include <string>

namespace GameEngine::Core::Loading {

// Loads `sceneName` through CutoutMaskLoadingScene::LoadingScene when an overlay exists, else through
// the scene manager directly.
void LoadBehindTransition(const std::string& sceneName);

}  // namespace GameEngine::Core::Loading
