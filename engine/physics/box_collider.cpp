// BoxCollider: its size and outline.
#include "engine/physics/box_collider.h"

namespace engine {

// Holds the box's size, reports a new one as a shape change, and computes the corners on request,
// counter-clockwise from the lower left.
void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    Changed(kColliderShape);
}

int BoxCollider::Outline(Vec2 (&out)[kMaxVertices]) const {
    const Vec2 o = offset();
    const Vec2 h = size_ * 0.5f;
    out[0] = {o.x - h.x, o.y - h.y};
    out[1] = {o.x + h.x, o.y - h.y};
    out[2] = {o.x + h.x, o.y + h.y};
    out[3] = {o.x - h.x, o.y + h.y};
    return 4;
}

}  // namespace engine
