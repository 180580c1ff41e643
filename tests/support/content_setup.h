// Registers every content type the test levels use and makes copies of stored level templates.
#pragma once
#include <string_view>

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/particles/register_particles.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"
#include "flow/register_flow.h"
#include "gameplay/core/level.h"
#include "gameplay/register_gameplay.h"

namespace testing_support {

inline void RegisterContentTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Global();
    engine::RegisterAnimationTypes(r);
    engine::RegisterAudioTypes(r);
    engine::RegisterParticleTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    RegisterGameplayTypes(r);
    RegisterFlowTypes(r);
}

// A live copy of the template at `path`, or null (with the error logged).
inline engine::SceneObject* InstantiateTemplate(std::string_view path) {
    engine::SceneObject* stored = engine::Resources::LoadTemplate(path);
    return stored ? engine::Instantiate(*stored) : nullptr;
}

}  // namespace testing_support
