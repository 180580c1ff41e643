// Tap: following the touches, and the collider under a new first touch.
#include "framework/ui/guis/tap.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace GameEngine::Core::GUIs {

// Keeps the ids of held pointers in the order they went down and reports a press by the oldest
// one. Update first runs through the frame's events, then consults the camera and physics, so a
// frame raises OnTap at most once.
void Tap::Awake() {
    instance_ = this;
    down_.reserve(16);
}

void Tap::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void Tap::OnDisable() { down_.clear(); }

void Tap::Start() { mainCamera = engine::Camera::main(); }

void Tap::Update() {
    const std::vector<engine::PointerEvent>& events = engine::Input::PointerEvents();
    bool firstBegan = false;
    engine::Vec2 screen;
    for (const engine::PointerEvent& e : events) {
        if (e.phase == engine::PointerPhase::Down) {
            if (std::find(down_.begin(), down_.end(), e.pointerId) == down_.end()) down_.push_back(e.pointerId);
            // If pointer 3 is held when 5 goes down, the front stays 3 and the press is ignored.
            // Lifting 3 later does not report 5 either, because that needs a new Down event.
            if (down_.front() == e.pointerId) {
                firstBegan = true;
                screen = e.screen;
            }
        } else if (e.phase == engine::PointerPhase::Up) {
            std::erase(down_, e.pointerId);
        }
    }
    if (down_.empty() || !firstBegan) return;
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!mainCamera) return;
    const engine::Vec2 world = mainCamera->ScreenToWorld(screen);
    if (engine::Collider* hit = engine::PhysicsWorld::Get().OverlapPoint(world))
        OnTap.Invoke(&hit->gameObject(), world);
}

}  // namespace GameEngine::Core::GUIs
