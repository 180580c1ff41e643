// Particle emission and integration over a fixed pool.
#include "engine/particles/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_simulation.h"

namespace engine {

// Keeps live particles packed in one vector whose capacity is the emission limit. Play resets the
// emission state and fires the burst; after that each Simulate call ages, moves and fades the live
// particles, then emits what the rate has built up. Enabling and disabling add the effect to and
// remove it from the list that ParticleSimulation steps.
void ParticleEffect::Awake() {
    Reserve();
    if (playOnAwake) Play();
}

void ParticleEffect::OnEnable() { ParticleSimulation::Get().effects().Add(this); }

void ParticleEffect::OnDisable() { ParticleSimulation::Get().effects().Remove(this); }

// reserve never shrinks, so lowering maxParticles later does not lower the limit; a negative value
// counts as 0.
void ParticleEffect::Reserve() { particles_.reserve(std::size_t(std::max(maxParticles, 0))); }

void ParticleEffect::Play() {
    Reserve();
    if (!seeded_) {  // at the first play, so a seed set after Awake still counts
        // xorshift never leaves a state of 0, so a seed of 0 is replaced by a non-zero constant.
        rng_ = seed ? std::uint32_t(seed) : 0x9E3779B9u;
        seeded_ = true;
    }
    playing_ = true;
    playTime_ = 0;
    toEmit_ = 0;
    Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// xorshift32, [0, 1).
float ParticleEffect::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return float(rng_ >> 8) / 16777216.0f;
}

void ParticleEffect::Emit(int count) {
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && particles_.size() < particles_.capacity(); ++i) {
        // With direction 90 and spread 60 the angle falls between 60 and 120 degrees. The angle is
        // drawn before the speed, and swapping the draws would change every seeded run.
        const float angle = (direction + (Random01() - 0.5f) * spread) * kDeg2Rad;
        const float s = speed * (1 + (Random01() * 2 - 1) * speedVariation);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
        p.color = startColor;
        p.size = startSize;
        // The floor keeps the division by lifetime in Simulate away from zero.
        p.lifetime = std::max(lifetime, 1e-4f);
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float seconds) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {  // swap with the last: order does not matter to the renderer
            p = particles_.back();
            particles_.pop_back();
            // i stays put, since the particle moved into this slot has not been advanced yet.
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float k = p.age / p.lifetime;
        p.color = {startColor.r + (endColor.r - startColor.r) * k, startColor.g + (endColor.g - startColor.g) * k,
                   startColor.b + (endColor.b - startColor.b) * k, startColor.a + (endColor.a - startColor.a) * k};
        p.size = startSize + (endSize - startSize) * k;
        ++i;
    }
    if (!playing_) return;
    playTime_ += seconds;
    toEmit_ += rate * seconds;
    // Only whole particles are emitted and the rest is carried: at rate 20 and 0.125 s, 2.5 gives
    // 2 now, and the next step reaches 3.0 and gives 3.
    const int count = int(toEmit_);
    toEmit_ -= float(count);
    // Emitted after the loop above, so new particles start at age 0 and first move in the next
    // step.
    Emit(count);
    if (!looping && playTime_ >= duration) playing_ = false;
}

}  // namespace engine
