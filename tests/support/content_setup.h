// Registers every content type the test levels use and makes copies of stored level templates.
#pragma once
#include <string_view>

#include "app/game_setup.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "gameplay/core/level.h"

namespace testing_support {

inline void RegisterContentTypes() { GameSetup::RegisterTypes(); }

// A live copy of the template at `path`, or null (with the error logged).
inline engine::SceneObject* InstantiateTemplate(std::string_view path) {
    engine::SceneObject* stored = engine::Resources::LoadTemplate(path);
    return stored ? engine::Instantiate(*stored) : nullptr;
}

}  // namespace testing_support
