// GameSetup: the one list of every module's content types, and the runtime's content hookup.
#include "app/game_setup.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/content/content_root.h"
#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/particles/register_particles.h"
#include "engine/physics/register_physics.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"
#include "flow/register_flow.h"
#include "framework/core/lifecycle/register_lifecycle.h"
#include "framework/core/loop/register_loop.h"
#include "framework/ui/register_ui_framework.h"
#include "gameplay/register_gameplay.h"
#include "sdk/register_sdk.h"

namespace GameSetup {

// Fills the global type registry, hooks scene files and sprite definitions up to the runtime, and
// supplies the options for headless runs. Prepare registers the types itself before the two
// hookups, so its callers need no call of their own. A static flag lets registration run once per
// process, and being set before the work starts it also stops a nested call.
void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::TypeRegistry& r = engine::TypeRegistry::Global();
    engine::RegisterAnimationTypes(r);
    engine::RegisterAudioTypes(r);
    engine::RegisterParticleTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    GameEngine::Core::RegisterLoopTypes(r);
    GameEngine::Core::Extension::RegisterLifecycleTypes(r);
    GameEngine::Core::RegisterUiFrameworkTypes(r);
    RegisterSdkTypes(r);
    RegisterGameplayTypes(r);
    RegisterFlowTypes(r);
}

void Prepare() {
    RegisterTypes();
    // These two hookups have no such flag and are made again at every Prepare.
    engine::UseSceneFiles();
    engine::art::UseSpriteDefinitions(engine::Content::ArtDirectory().string());
}

engine::HeadlessRunner::Options HeadlessOptions() {
    engine::HeadlessRunner::Options options;
    // Set here once so that headless callers using these options share the same timing of web
    // answers.
    options.fixedWebFrames = true;
    return options;
}

}  // namespace GameSetup
