// BoxCollider: its outline.
#include "engine/physics/box_collider.h"

namespace engine {

int BoxCollider::Outline(Vec2 (&out)[kMaxVertices]) const {
    const Vec2 h = size * 0.5f;
    out[0] = {offset.x - h.x, offset.y - h.y};
    out[1] = {offset.x + h.x, offset.y - h.y};
    out[2] = {offset.x + h.x, offset.y + h.y};
    out[3] = {offset.x - h.x, offset.y + h.y};
    return 4;
}

}  // namespace engine
