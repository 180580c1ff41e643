// CameraFollow: placed after everything moved this frame.
#include "app/replay/camera_follow.h"

#include "engine/scene/scene_object.h"

namespace Replay {

void CameraFollow::LateUpdate() {
    engine::SceneObject* t = target.Get();
    if (!t) return;
    const engine::Vec3 p = t->transform().position();
    transform().SetPosition({p.x, p.y + offsetY, transform().position().z});
}

}  // namespace Replay
