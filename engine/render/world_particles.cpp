// WorldParticles: gathering the particle effects and turning their particles into quads.
#include "engine/render/world_particles.h"

#include "engine/particles/particle_effect.h"
#include "engine/render/draw_order.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Fills two reused buffers in turn: the enabled effects that have particles, sorted for drawing,
// then a quad for each visible particle in that order. The reserved sizes are no limit, as the
// vectors grow when a frame needs more.
WorldParticles::WorldParticles() {
    effects_.reserve(16);
    quads_.reserve(512);
}

void WorldParticles::Collect() {
    effects_.clear();
    quads_.clear();
    for (Component* c : AllComponents()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ParticleEffect*>(c); e && !e->particles().empty()) effects_.push_back(e);
    }
    SortForDrawing(effects_);
    for (const ParticleEffect* e : effects_) {
        for (const ParticleEffect::Particle& p : e->particles()) {
            if (p.size <= 0 || p.color.a <= 0) continue;
            // The position is the centre but the rect starts at its lowest corner: size 2 at (5,
            // 3) gives h = 1 and a rect from (4, 2).
            const float h = p.size * 0.5f;
            const Rect r{p.position.x - h, p.position.y - h, p.size, p.size};
            quads_.push_back(DrawQuad::FromRect(r, e->sprite.get(), p.color));
        }
    }
}

}  // namespace engine
