// CameraFollow: placed after everything moved this frame, sized for the screen's aspect.
#include "flow/camera_follow.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/scene/scene_object.h"

// Sizes the camera even without a target, then moves this object to the target's x and raised y,
// keeping its own z.
void CameraFollow::LateUpdate() {
    if (auto* camera = view ? view.Get() : GetComponent<engine::Camera>()) {
        const float aspect = float(std::max(1, engine::Application::screenWidth())) /
                             float(std::max(1, engine::Application::screenHeight()));
        // Narrow screens need more height to show minWidth: width 6 at aspect 0.5 needs a half
        // height of 6.
        camera->orthographicSize = std::max(halfHeight, minWidth / 2 / aspect);
    }
    engine::SceneObject* t = target.Get();
    if (!t) return;
    const engine::Vec3 p = t->transform().position();
    transform().SetPosition({p.x, p.y + offsetY, transform().position().z});
}
