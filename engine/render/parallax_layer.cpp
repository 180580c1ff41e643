// ParallaxLayer: home position plus the camera's travel, scaled.
#include "engine/render/parallax_layer.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Places the layer at its home plus a share of the camera's travel since the start. Working from
// home each frame avoids accumulated drift.
void ParallaxLayer::Start() {
    home_ = transform().localPosition();
    if (const Camera* camera = Camera::main()) {
        cameraStart_ = camera->transform().position().xy();
        started_ = true;
    }
}

void ParallaxLayer::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 at = camera->transform().position().xy();
    // Without a camera at Start, the first one found becomes the reference, so the layer does not
    // jump.
    if (!started_) {
        cameraStart_ = at;
        started_ = true;
    }
    const Vec2 moved = at - cameraStart_;
    transform().SetLocalPosition({home_.x + moved.x * follow, home_.y + moved.y * followY, home_.z});
}

}  // namespace engine
