// ParticleEffect: bursts, rate, lifetime, colour and size over life, gravity, stopping, the pool; and
// the quads the renderer is handed for them.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/world_particles.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

// Runs ParticleEffect in eighth-second frames and checks its live particles, then the quads
// WorldParticles builds from them. MakeEffect supplies an effect with no steady emission and a
// one-second life, so a test adds only the fields it is about before calling Play. Settings come
// before Play because Play emits the burst itself, without waiting for a frame. Expected values
// follow from frames times 0.125 s.
HeadlessRunner::Options Eighths() {
    HeadlessRunner::Options o;
    o.frameDelta = 0.125f;
    return o;
}

ParticleEffect* MakeEffect(Vec3 at) {
    SceneObject* o = CreateObject("vfx");
    o->transform().SetPosition(at);
    auto* e = o->AddComponent<ParticleEffect>();
    // With no steady emission, particle counts come from the burst alone unless a test sets a
    // rate.
    e->rate = 0;
    e->lifetime = 1;
    return e;
}

}  // namespace

TEST(ParticleEffect, ABurstAppearsAtTheEffectAndFliesOutAtItsSpeed) {
    HeadlessRunner runner(Eighths());
    ParticleEffect* e = MakeEffect({3, 4, 0});
    e->burst = 12;
    e->speed = 2;
    e->Play();
    ASSERT_EQ(e->particles().size(), 12u);
    for (const auto& p : e->particles()) EXPECT_EQ(p.position, Vec2(3, 4));
    runner.Step(4);  // half a second
    // Directions differ but the distance does not: speed 2 for 0.5 s is 1 unit from the centre.
    for (const auto& p : e->particles()) EXPECT_NEAR((p.position - Vec2(3, 4)).Length(), 1, 1e-4f);
}

TEST(ParticleEffect, ColourAndSizeChangeOverLifeAndParticlesDieAtTheEndOfIt) {
    HeadlessRunner runner(Eighths());
    ParticleEffect* e = MakeEffect({0, 0, 0});
    e->burst = 3;
    e->startColor = {1, 0, 0, 1};
    e->endColor = {0, 0, 1, 0};
    e->startSize = 1;
    e->endSize = 0;
    e->Play();
    // Two frames are a quarter of the one-second life: red falls from 1 to 0.75, blue rises from 0
    // to 0.25 and size shrinks from 1 to 0.75.
    runner.Step(2);
    for (const auto& p : e->particles()) {
        EXPECT_NEAR(p.color.r, 0.75f, 1e-5f);
        EXPECT_NEAR(p.color.b, 0.25f, 1e-5f);
        EXPECT_NEAR(p.size, 0.75f, 1e-5f);
    }
    // Eight frames in all bring the age to exactly 1 s, and the particles must be gone on that
    // frame.
    runner.Step(6);
    EXPECT_TRUE(e->particles().empty());
}

TEST(ParticleEffect, GravityBendsTheFlight) {
    HeadlessRunner runner(Eighths());
    ParticleEffect* e = MakeEffect({0, 0, 0});
    e->burst = 1;
    // Without a launch speed, gravity is the only thing that moves the particle.
    e->speed = 0;
    e->gravity = {0, -8};
    e->Play();
    runner.Step(2);
    // Semi-implicit steps of 1/8 s: v = -1, -2; y = -0.125, -0.375.
    EXPECT_NEAR(e->particles()[0].position.y, -0.375f, 1e-5f);
}

TEST(ParticleEffect, ATrailEmitsAtItsRateWhereTheEffectIsUntilStopped) {
    HeadlessRunner runner(Eighths());
    ParticleEffect* e = MakeEffect({0, 0, 0});
    e->rate = 16;  // two a frame
    // Standing particles keep the position they were emitted at, so it shows where the effect was
    // at that time.
    e->speed = 0;
    e->lifetime = 10;
    e->Play();
    runner.Step(2);
    e->transform().SetPosition({5, 0, 0});
    runner.Step(1);
    // Two frames at the origin give particles 0 to 3, and one frame after the move gives 4 and 5.
    ASSERT_EQ(e->particles().size(), 6u);
    EXPECT_EQ(e->particles()[0].position, Vec2(0, 0));  // old ones stay where they were made
    EXPECT_EQ(e->particles()[5].position, Vec2(5, 0));
    e->Stop();
    EXPECT_FALSE(e->isPlaying());
    // Three more frames at this rate would have added six particles; the ten-second life keeps the
    // old ones alive.
    runner.Step(3);
    EXPECT_EQ(e->particles().size(), 6u);
    EXPECT_TRUE(e->IsAlive());
    // Passing true also removes the live particles, where the plain Stop left them to live on.
    e->Stop(true);
    EXPECT_FALSE(e->IsAlive());
}

TEST(ParticleEffect, ANonLoopingEffectStopsEmittingAfterItsDuration) {
    HeadlessRunner runner(Eighths());
    ParticleEffect* e = MakeEffect({0, 0, 0});
    e->looping = false;
    e->duration = 0.5f;
    e->rate = 8;
    e->lifetime = 10;
    e->Play();
    // Ten frames are 1.25 s, but only the first 0.5 s emits: 8 a second for half a second is 4
    // particles.
    runner.Step(10);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particles().size(), 4u);
}

TEST(ParticleEffect, EmissionBeyondThePoolIsDropped) {
    HeadlessRunner runner(Eighths());
    SceneObject* o = CreateObject("vfx");
    // Inactive while the limit is set, so the effect is first enabled with maxParticles already at
    // 5.
    o->SetActive(false);
    auto* e = o->AddComponent<ParticleEffect>();
    e->maxParticles = 5;
    e->burst = 50;
    o->SetActive(true);
    e->Play();
    const auto* storage = e->particles().data();
    EXPECT_EQ(e->particles().size(), 5u);
    runner.Step(10);
    e->Play();
    EXPECT_EQ(e->particles().data(), storage);  // the same pool, never reallocated
}

TEST(ParticleEffect, TheSameSeedGivesTheSameParticles) {
    HeadlessRunner runner(Eighths());
    ParticleEffect* a = MakeEffect({0, 0, 0});
    ParticleEffect* b = MakeEffect({0, 0, 0});
    ParticleEffect* c = MakeEffect({0, 0, 0});
    // Set before Play, which already creates the particles; a and b both keep the default seed.
    c->seed = 99;
    for (ParticleEffect* e : {a, b, c}) {
        e->burst = 4;
        e->Play();
    }
    // One frame is needed because a burst starts at the effect's position, where particles of
    // different seeds would still coincide.
    runner.Step(1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
}

// Each live particle of an enabled effect on an active object becomes a square of its size centred on
// it, in its colour, with the effect's sprite; effects go by sortingOrder, then creation order.
TEST(WorldParticles, SquaresOfEachLiveParticleInEffectOrder) {
    HeadlessRunner runner(Eighths());
    auto dot = std::make_shared<Sprite>();
    auto make = [&](Vec3 at, Color c, int order) {
        ParticleEffect* e = MakeEffect(at);
        e->burst = 1;
        e->speed = 0;
        // Equal start and end values, and no speed, make the quad independent of the particle's
        // age.
        e->startColor = e->endColor = c;
        e->startSize = e->endSize = 0.5f;
        e->sortingOrder = order;
        e->Play();
        return e;
    };
    make({1, 2, 0}, {1, 0, 0, 1}, 3)->sprite = dot;
    make({5, 5, 0}, {0, 1, 0, 1}, 0);
    // The next three effects must yield no quad: one is disabled, one sits on an inactive object
    // and one has had its particles cleared.
    make({9, 9, 0}, {0, 0, 1, 1}, 0)->SetEnabled(false);
    make({9, 9, 0}, {0, 0, 1, 1}, 0)->gameObject().SetActive(false);
    make({9, 9, 0}, {0, 0, 1, 1}, 0)->Stop(true);
    WorldParticles world;
    world.Collect();
    ASSERT_EQ(world.quads().size(), 2u);
    const DrawQuad& green = world.quads()[0];  // the lower sortingOrder first, though made later
    EXPECT_EQ(green.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(green.sprite, nullptr);
    const DrawQuad& red = world.quads()[1];
    EXPECT_EQ(red.sprite, dot.get());
    // Size 0.5 reaches 0.25 to each side of the centre (1, 2). The corners start at the lowest x
    // and y, then go along x first.
    const Vec2 corners[4] = {{0.75f, 1.75f}, {1.25f, 1.75f}, {1.25f, 2.25f}, {0.75f, 2.25f}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(red.corners[i], corners[i]) << i;

    runner.Step(9);  // past the particles' one-second lives
    // A second Collect replaces the earlier quads instead of adding to them, so none are left.
    world.Collect();
    EXPECT_TRUE(world.quads().empty());
}
