// Tap: tells which 2D collider a new touch lands on. Every frame in which the first touch (the earliest
// pointer still down) has just gone down, its screen point is turned into a world point through the
// main camera and, if a collider overlaps it, OnTap is raised with the collider's object and the point.
// A touch held over several frames raises nothing more; other touches are not looked at.
// Touches are followed only while the component is enabled: disabling it forgets those held (their
// release would go unseen), so the first touch after it is enabled again counts as a new first touch.
#pragma once
#include <vector>

#include "engine/core/runtime_values.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace GameEngine::Core::GUIs {

class Tap : public engine::Component {
public:
    engine::Event<engine::SceneObject*, engine::Vec2> OnTap;
    engine::Ref<engine::Camera> mainCamera;

    static Tap* Instance() { return instance_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<int> down_;  // pointers held, in the order they went down
    static inline engine::RuntimeValue<Tap*> instance_{nullptr};
};

}  // namespace GameEngine::Core::GUIs
