// Camera: an orthographic view of the world. Its object's transform places the view's centre; the view
// is 2 × orthographicSize world units tall and as wide as the screen's aspect makes it.
//
// Camera::main() is the first enabled camera on an object tagged "MainCamera" (in creation order), or
// the first enabled camera when none is tagged. Cameras list themselves while enabled, so finding the
// main camera never scans the scene.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view's height, world units
    Color backgroundColor{0.49f, 0.78f, 0.95f, 1};

    template <class V>
    void Fields(V& v) {
        v("orthographicSize", orthographicSize);
        v("backgroundColor", backgroundColor);
    }

    // Null when no camera is enabled.
    static Camera* main();

    // Screen pixels (origin lower left, Application's screen size) to world units and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // The world rectangle the view shows.
    Rect WorldView() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
