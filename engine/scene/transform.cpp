// Transform: local values, cached world values, and their invalidation.
#include "engine/scene/transform.h"

#include "engine/scene/scene_object.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotation_ = degrees;
    Invalidate();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

// Marks this transform and everything below it. A node that is already dirty has dirty descendants
// too, but its version must still move so physics sees a second move in one frame, and its watcher
// hears of every move.
void Transform::Invalidate() {
    dirty_ = true;
    Changed();
}

void Transform::Changed() {
    ++version_;
    if (ObjectWatcher* w = owner_->watcher()) w->Moved(*owner_);
    if (!owner_->childList().empty()) [[unlikely]] InvalidateChildren();
}

void Transform::InvalidateChildren() {
    for (auto& child : owner_->childList()) child->transform().Invalidate();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    if (Transform* p = parent()) {
        p->Refresh();
        const Vec3 s = p->worldScale_;
        const float lx = localPosition_.x * s.x, ly = localPosition_.y * s.y;
        worldPosition_ = {p->worldPosition_.x + p->cos_ * lx - p->sin_ * ly,
                          p->worldPosition_.y + p->sin_ * lx + p->cos_ * ly, p->worldPosition_.z + localPosition_.z * s.z};
        worldRotation_ = p->worldRotation_ + localRotation_;
        worldScale_ = {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    if (worldRotation_ != trigRotation_) {  // a move alone keeps the sine and cosine
        trigRotation_ = worldRotation_;
        cos_ = std::cos(worldRotation_ * kDeg2Rad);
        sin_ = std::sin(worldRotation_ * kDeg2Rad);
    }
    dirty_ = false;
}

Vec3 Transform::position() const {
    Refresh();
    return worldPosition_;
}

float Transform::rotationZ() const {
    Refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(Vec3 world) {
    if (Transform* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

// A root's world position is its local one, and a move leaves its rotation, scale and their sine and
// cosine as they were: a clean cache stays clean (and a dirty one dirty).
void Transform::SetPositionXY(Vec2 world) {
    if (owner_->parent()) {
        SetPosition({world.x, world.y, position().z});
        return;
    }
    localPosition_.x = worldPosition_.x = world.x;
    localPosition_.y = worldPosition_.y = world.y;
    Changed();
}

void Transform::SetRotationZ(float degrees) {
    Transform* p = parent();
    SetLocalRotationZ(p ? degrees - p->rotationZ() : degrees);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Refresh();
    const float lx = local.x * worldScale_.x, ly = local.y * worldScale_.y;
    return {worldPosition_.x + cos_ * lx - sin_ * ly, worldPosition_.y + sin_ * lx + cos_ * ly,
            worldPosition_.z + local.z * worldScale_.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    const float dx = world.x - worldPosition_.x, dy = world.y - worldPosition_.y;
    const float rx = cos_ * dx + sin_ * dy, ry = -sin_ * dx + cos_ * dy;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(rx, worldScale_.x), div(ry, worldScale_.y), div(world.z - worldPosition_.z, worldScale_.z)};
}

}  // namespace engine
