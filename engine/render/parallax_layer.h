// ParallaxLayer: a background piece that follows the main camera by a fraction of its motion, so far
// layers (hills, clouds) drift slower than the level and the picture has depth. `follow` 0 keeps the
// piece where the level put it; 1 keeps it fixed on screen. The offset is taken from where the
// camera was when the layer started, so a level looks as placed at its first frame.
//
// Moves its own object in LateUpdate; rendering only: no game rule may depend on it.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class ParallaxLayer : public Component {
public:
    float follow = 0.5f;  // 0..1 of the camera's motion, sideways and up
    float followY = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("follow", follow);
        v("followY", followY);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool started_ = false;
    Vec3 home_;
    Vec2 cameraStart_;
};

}  // namespace engine
