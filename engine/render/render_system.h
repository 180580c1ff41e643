// RenderSystem: step 8 of the frame. Gathers the world's sprite renderers, the live particles and the
// UI's draw list and hands them to the attached Renderer.
//
// The headless runner attaches none, so Render() does nothing there. The UI's draw list comes from a
// source function when one is set (a hand-made list in tests, the demo's own list), else from the UI
// system's drawList(); the source is called every frame and may return null.
#pragma once
#include <functional>

#include "engine/core/system.h"
#include "engine/render/renderer.h"
#include "engine/render/world_particles.h"
#include "engine/render/world_sprites.h"

namespace engine {

class RenderSystem : public System {
public:
    using DrawListSource = std::function<const DrawList*()>;

    int Order() const override { return 1000; }  // after every other system's Render
    void Render() override;

    // Not owned; null detaches.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    void SetDrawListSource(DrawListSource source) { source_ = std::move(source); }

private:
    Renderer* renderer_ = nullptr;
    DrawListSource source_;
    WorldSprites sprites_;
    WorldParticles particles_;
};

}  // namespace engine
