// Copies of stored level templates for the tests (the game's set-up is GameSetup::Prepare).
#pragma once
#include <string_view>

#include "app/game_setup.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "gameplay/core/level.h"

namespace testing_support {

// A live copy of the template at `path`, or null (with the error logged).
inline engine::SceneObject* InstantiateTemplate(std::string_view path) {
    engine::SceneObject* stored = engine::Resources::LoadTemplate(path);
    return stored ? engine::Instantiate(*stored) : nullptr;
}

}  // namespace testing_support
