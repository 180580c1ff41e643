// WorldSprites: the sprite renderers to draw this frame, in drawing order, and the world corners of
// each one's quad.
//
// Order: sortingOrder, then creation order. Only enabled renderers on active objects with a sprite are
// drawn. Collect() reuses its buffer, so a steady frame allocates nothing.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class WorldSprites {
public:
    // Rebuilds the list from the runtime's components.
    void Collect();
    const std::vector<SpriteRenderer*>& list() const { return list_; }

private:
    std::vector<SpriteRenderer*> list_;
};

// The quad of `r` in world units: lower-left, lower-right, upper-right, upper-left of the picture
// (before flipping), placed by the sprite's pivot and the object's position, z rotation and scale.
void SpriteCorners(const SpriteRenderer& r, Vec2 out[4]);

}  // namespace engine
