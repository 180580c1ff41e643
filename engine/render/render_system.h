// RenderSystem: step 8 of the frame. Gathers the world's sprite renderers, the live particles and the
// UI's draw list and hands them to the attached Renderer.
//
// The headless runner attaches none, so Render() does nothing there. The UI's draw list comes from a
// source function: the UI system installs its own when it is made, unless a run has set one first (a
// hand-made list in tests, the demo's own list); a source set later replaces it. The source is
// called every frame and may return null; with none the frame has no UI.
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
    // Where the UI's draw list comes from from now on; an empty source draws no UI.
    void SetDrawListSource(DrawListSource source) { source_ = std::move(source); }
    bool HasDrawListSource() const { return bool(source_); }

private:
    Renderer* renderer_ = nullptr;
    DrawListSource source_;
    WorldSprites sprites_;
    WorldParticles particles_;
};

}  // namespace engine
