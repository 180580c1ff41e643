// ParticleEffect: simple CPU particles emitted at its object's world position: a steady rate, a
// burst when played, or both, each particle flying at `speed` within a cone of `spread` degrees
// around `direction`, pulled by `gravity`, changing colour and size over its life.
//
//   vfx_die->transform().SetPosition(where);  vfx_die->Play();   // a death burst
//   vfx_teleport->Play(); ... vfx_teleport->Stop();               // a trail while it moves
//
// What a caller must know:
// - Particles live in world space: moving the effect moves where new ones appear, not the old ones.
// - Stop() ends the emission; the particles alive play out their lives (Stop(true) clears them).
//   isPlaying() is false from Stop on, IsAlive() while any particle remains.
// - A non-looping effect emits for `duration` seconds, then stops by itself.
// - The pool holds maxParticles, sized when the effect is first enabled; emission beyond it is
//   dropped, and nothing is allocated per frame.
// - It advances in the animation phase by the scaled frame delta, only while enabled and active.
// - The same seed gives the same particles, so headless runs repeat exactly.
// - Drawing: every particle is a square of its size and colour, centred on it, showing `sprite`
//   (a flat square when none), above every world sprite; effects are drawn by sortingOrder, then
//   creation order. See engine/render/world_particles.h.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    struct Particle {
        Vec2 position;  // world units
        Vec2 velocity;
        Color color;
        float size = 0;  // world units across
        float age = 0, lifetime = 1;
    };

    int maxParticles = 100;
    bool playOnAwake = false;
    bool looping = true;
    float duration = 1;       // seconds of emission when not looping
    float rate = 20;          // particles per second while playing
    int burst = 0;            // particles emitted at once by Play
    float lifetime = 1;       // seconds
    float speed = 2;          // world units per second
    float speedVariation = 0; // 0..1: each particle's speed is speed × (1 ± this)
    float direction = 90;     // degrees, 0 along +x, 90 up
    float spread = 360;       // degrees of the emission cone
    Vec2 gravity{0, 0};       // world units per second²
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startSize = 0.2f;
    float endSize = 0;
    int seed = 1;
    AssetRef<Sprite> sprite;  // the picture of one particle, tinted by its colour; none: a flat square
    int sortingOrder = 0;     // among effects only: every effect draws above the world's sprites

    template <class V>
    void Fields(V& v) {
        v("maxParticles", maxParticles);
        v("playOnAwake", playOnAwake);
        v("looping", looping);
        v("duration", duration);
        v("rate", rate);
        v("burst", burst);
        v("lifetime", lifetime);
        v("speed", speed);
        v("speedVariation", speedVariation);
        v("direction", direction);
        v("spread", spread);
        v("gravity", gravity);
        v("startColor", startColor);
        v("endColor", endColor);
        v("startSize", startSize);
        v("endSize", endSize);
        v("seed", seed);
        v("sprite", sprite);
        v("sortingOrder", sortingOrder);
    }

    // Starts (or restarts) emission and fires the burst.
    void Play();
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    // The live particles, for the renderer; valid until the next frame's animation phase.
    std::span<const Particle> particles() const { return particles_; }

    // Moves every particle on by `seconds` and emits. The particle system calls it.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reserve();
    void Emit(int count);
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float toEmit_ = 0;  // fractional particles carried between frames
    std::uint32_t rng_ = 1;
    bool seeded_ = false;
};

}  // namespace engine
