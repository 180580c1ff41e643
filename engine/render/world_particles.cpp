// WorldParticles: gathering the particle effects and turning their particles into quads.
#include "engine/render/world_particles.h"

#include <algorithm>

#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_manager.h"

namespace engine {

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
    // std::sort with creation order as the tie-break: stable_sort would allocate a buffer every frame.
    std::sort(effects_.begin(), effects_.end(), [](const ParticleEffect* a, const ParticleEffect* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    });
    for (const ParticleEffect* e : effects_) {
        for (const ParticleEffect::Particle& p : e->particles()) {
            if (p.size <= 0 || p.color.a <= 0) continue;
            const float h = p.size * 0.5f;
            quads_.push_back(DrawQuad::FromRect({p.position.x - h, p.position.y - h, p.size, p.size}, e->sprite.get(), p.color));
        }
    }
}

}  // namespace engine
