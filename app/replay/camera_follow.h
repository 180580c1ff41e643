// CameraFollow: keeps its object over a target sideways and up, so the window shows the character as
// it runs through a level wider than the screen. Only the view depends on it.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Replay {

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    // Added to the target's position (world units).
    float offsetY = 2;

protected:
    void LateUpdate() override;
};

}  // namespace Replay
