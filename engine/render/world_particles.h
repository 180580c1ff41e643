// WorldParticles: the live particles to draw this frame, as quads in world units, in drawing order.
//
// Order: the particle pass follows every world sprite and precedes the UI (so the cutout overlay and
// every canvas cover it). Within the pass, effects go by their sortingOrder, then creation order, and
// each effect's particles in its pool's order. Only enabled effects on active objects are drawn.
//
// Each particle is a square of its size, centred on its position, in its colour, showing the effect's
// sprite (none: a flat square). Collect() reuses its buffers, so a steady frame allocates nothing.
#pragma once
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class ParticleEffect;

class WorldParticles {
public:
    // Room for a few bursts up front, so the first death of a session allocates nothing either.
    WorldParticles();
    // Rebuilds the quads from the runtime's particle effects.
    void Collect();
    // Corners in world units (lower-left, lower-right, upper-right, upper-left); no stencil.
    const std::vector<DrawQuad>& quads() const { return quads_; }

private:
    std::vector<ParticleEffect*> effects_;
    std::vector<DrawQuad> quads_;
};

}  // namespace engine
