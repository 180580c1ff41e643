// CameraFollow: keeps its object over a target sideways and up, so the window shows the character as
// it runs through a level wider than the screen, and frames the view for the window's shape: at
// least `halfHeight` world units above and below the centre and at least `minWidth` units across, so
// a narrow window shows as much of the level around the character as the portrait one does. Only the
// view depends on it.
//
// The view it sizes is `view`, or a Camera on its own object: with a CameraShake on the camera, put
// this on the camera's parent, since the shake moves the camera's local position.
#pragma once
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Camera> view;
    // The target sits this far below the view's centre (world units), leaving room above for jumps.
    float offsetY = 2;
    float halfHeight = 5;
    float minWidth = 5.625f;  // the portrait 540 × 960 view's width

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("view", view);
        v("offsetY", offsetY);
        v("halfHeight", halfHeight);
        v("minWidth", minWidth);
    }

protected:
    void LateUpdate() override;
};
