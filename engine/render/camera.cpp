// Camera: the list of enabled cameras and the screen/world mapping.
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"

namespace engine {
namespace {
// Enabled cameras in creation order. Each test process and each run has one list; a camera removes
// itself in OnDisable, which also runs before OnDestroy.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() {
    auto& list = Enabled();
    auto at = std::lower_bound(list.begin(), list.end(), this,
                               [](Camera* a, Camera* b) { return a->CreationOrder() < b->CreationOrder(); });
    list.insert(at, this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    const auto& list = Enabled();
    for (Camera* c : list)
        if (c->gameObject().tag == "MainCamera") return c;
    return list.empty() ? nullptr : list.front();
}

Rect Camera::WorldView() const {
    const float h = float(Application::screenHeight());
    const float aspect = h > 0 ? float(Application::screenWidth()) / h : 1.0f;
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    const Vec2 c = transform().position().xy();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Rect v = WorldView();
    return {v.x + screen.x / float(Application::screenWidth()) * v.width,
            v.y + screen.y / float(Application::screenHeight()) * v.height};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Rect v = WorldView();
    return {(world.x - v.x) / v.width * float(Application::screenWidth()),
            (world.y - v.y) / v.height * float(Application::screenHeight())};
}

}  // namespace engine
