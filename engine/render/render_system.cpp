// RenderSystem: one frame's view for the renderer.
#include "engine/render/render_system.h"

#include "engine/render/camera.h"

namespace engine {

void RenderSystem::Render() {
    if (!renderer_) return;
    FrameView view;
    view.camera = Camera::main();
    if (view.camera) {
        sprites_.Collect();
        view.sprites = &sprites_.list();
    }
    view.ui = source_ ? source_() : nullptr;
    renderer_->RenderFrame(view);
}

}  // namespace engine
