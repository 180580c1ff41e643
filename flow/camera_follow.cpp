// CameraFollow: placed after everything moved this frame, so it frames the character where this
// frame's physics left it; sized for the screen's aspect first, since the lead and the line are
// parts of the view.
#include "flow/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "gameplay/core/ground.h"
#include "gameplay/core/jump.h"
#include "gameplay/core/move.h"

namespace {

// The bottom and top of the target's box in world units: its collider's, else a unit box scaled
// with the object (the character's own shape).
struct Extent {
    float feet, head;
};

Extent ExtentOf(const engine::SceneObject& o) {
    const float y = o.transform().position().y;
    const float scale = std::abs(o.transform().lossyScale().y);
    float bottom = -0.5f, top = 0.5f;
    if (const auto* box = o.GetComponent<engine::BoxCollider>()) {
        bottom = box->offset().y - box->size().y / 2;
        top = box->offset().y + box->size().y / 2;
    }
    return {y + bottom * scale, y + top * scale};
}

// Standing: touching a floor and with one under the feet. The contact alone lags a take-off by a
// physics step (the character is already rising when it ends), and the probes alone reach a floor
// just below a jump's start or end.
bool Standing(const engine::SceneObject& o) {
    const auto* ground = o.GetComponent<Core::Ground>();
    const auto* jump = o.GetComponent<Core::Jump>();
    return ground && ground->OnGround() && (!jump || jump->isGrounded());
}

}  // namespace

float CameraFollow::LineAboveBottom(float viewHeight) const {
    float line = lineHeight * viewHeight;
    const float screenHeight = float(std::max(1, engine::Application::screenHeight()));
    for (const auto& r : clearOf) {
        const engine::RectTransform* rect = r.Get();
        if (!rect || !rect->gameObject().activeInHierarchy()) continue;
        const engine::Rect px = rect->ScreenRect();
        line = std::max(line, (px.y + px.height) / screenHeight * viewHeight + lineMargin);
    }
    return line;
}

void CameraFollow::LateUpdate() {
    engine::Camera* camera = view ? view.Get() : GetComponent<engine::Camera>();
    const float aspect = float(std::max(1, engine::Application::screenWidth())) /
                         float(std::max(1, engine::Application::screenHeight()));
    const float size = std::max(halfHeight, minWidth / 2 / aspect);
    if (camera) camera->orthographicSize = size;
    engine::SceneObject* t = target.Get();
    if (!t) return;

    const float viewHeight = 2 * size, viewWidth = viewHeight * aspect;
    const engine::Vec3 p = t->transform().position();
    const Extent box = ExtentOf(*t);
    const bool newTarget = followed_ != t;
    const float dx = p.x - lastPosition_.x, dy = p.y - lastPosition_.y;
    const bool snap = newTarget || dx * dx + dy * dy > snapDistance * snapDistance;
    followed_ = t;
    lastPosition_ = p;
    // A new attempt starts looking right, where every level runs from its spawn.
    if (newTarget) facing_ = 1;
    if (const auto* move = t->GetComponent<Core::Move>(); move && move->direction() != 0) facing_ = move->direction();
    const float leadGoal = float(facing_) * lookAhead;
    if (snap || Standing(*t)) standing_ = box.feet;
    if (snap) {
        lead_ = leadGoal;
        line_ = standing_;
        leadVelocity_ = lineVelocity_ = 0;
    } else {
        // The line goes on settling at the last standing height through a jump that follows at once.
        const float dt = engine::Time::deltaTime();
        lead_ = engine::SmoothDamp(lead_, leadGoal, leadVelocity_, turnTime, dt);
        line_ = engine::SmoothDamp(line_, standing_, lineVelocity_, settleTime, dt);
    }

    // The character stays in sight whatever the ease: its feet not far below the line, its head
    // clear of the view's top.
    const float lineAboveBottom = LineAboveBottom(viewHeight);
    const float headRoom = viewHeight * (1 - topRoom) - lineAboveBottom;
    if (box.feet < line_ - fallSlack) {
        line_ = box.feet + fallSlack;
        lineVelocity_ = 0;
    } else if (box.head > line_ + headRoom) {
        line_ = box.head - headRoom;
        lineVelocity_ = 0;
    }
    transform().SetPosition({p.x + lead_ * viewWidth, line_ - lineAboveBottom + size, transform().position().z});
}
