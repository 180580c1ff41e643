// CameraFollow: keeps its object over a target sideways and up, so the window shows the character as
// it runs through a level wider than the screen, and frames the view for the window's shape: at
// least `halfHeight` world units above and below the centre and at least `minWidth` units across, so
// a narrow window shows as much of the level around the character as the portrait one does. Only the
// view depends on it.
//
// With the host's buttons scaled to fit (ButtonCanvasFit), the band they sit in is at most 18% of the
// window's height, and the target, `offsetY` below the centre of a view at most 2 × halfHeight tall,
// always stays above it.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Replay {

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    // The target sits this far below the view's centre (world units), leaving room above for jumps.
    float offsetY = 2;
    float halfHeight = 5;
    float minWidth = 5.625f;  // the portrait 540 × 960 view's width

protected:
    void LateUpdate() override;
};

}  // namespace Replay
