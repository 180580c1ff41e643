// RenderSystem: one frame's view for the renderer.
#include "engine/render/render_system.h"

#include "engine/render/camera.h"

namespace engine {

void RenderSystem::Render() {
    if (!renderer_) return;
    FrameView view;
    view.camera = Camera::main();
    // Without an enabled camera the world lists stay null, but the UI is still handed over.
    if (view.camera) {
        sprites_.Collect();
        view.sprites = &sprites_.list();
        particles_.Collect();
        view.particles = &particles_.quads();
    }
    // Calling an empty std::function would throw; with no source, ui stays null.
    if (source_) view.ui = source_();
    renderer_->RenderFrame(view);
}

}  // namespace engine
