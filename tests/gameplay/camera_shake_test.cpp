// CameraShake: bounded jitter, restart rather than extension, and the rest position held while idle.
#include "gameplay/camera/camera_shake.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using engine::Vec3;

namespace {

// Writing shakeDuration starts a shake, and the same field then counts down to zero, so the tests
// set it, step frames and compare the local position with the rest position. The camera is placed
// before the component is added, because the place the shake finds at its start is the one it
// returns to.
struct ShakeFixture : ::testing::Test {
    engine::HeadlessRunner runner;  // 60 frames per second
    engine::SceneObject* camera = [] {
        engine::SceneObject* o = engine::CreateObject("Main Camera");
        o->transform().SetLocalPosition({1, 2, -10});
        return o;
    }();
    CameraShake* shake = camera->AddComponent<CameraShake>();
    const Vec3 rest{1, 2, -10};
};

}  // namespace

TEST_F(ShakeFixture, ShakesWithinTheAmountThenComesBackToRest) {
    shake->shakeDuration = 0.25f;
    bool moved = false;
    // At 60 frames per second 0.25 s is 15 frames, so these 14 all fall inside the shake and the
    // three after the loop pass its end.
    for (int i = 0; i < 14; ++i) {
        runner.Step(1);
        const Vec3 offset = camera->transform().localPosition() - rest;
        EXPECT_LE(offset.Length(), shake->shakeAmount + 1e-5f);
        moved = moved || offset.Length() > 0;
    }
    EXPECT_TRUE(moved);
    runner.Step(3);
    // Both checks are exact: the countdown must stop at zero rather than run below it, and the
    // position must carry no leftover jitter.
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(ShakeFixture, ANewDurationRestartsTheShakeInsteadOfExtendingIt) {
    shake->shakeDuration = 0.25f;
    // Six frames use up 0.1 s. The second write gives a full 15 frames again, so 13 more leave
    // about 0.03 s and the next four end it.
    runner.Step(6);
    shake->shakeDuration = 0.25f;
    runner.Step(13);
    EXPECT_GT(shake->shakeDuration, 0);
    runner.Step(4);  // 0.15 s would still be left had the time been added
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(ShakeFixture, IdleHoldsTheRestPositionAndClearsANegativeDuration) {
    // This frame lets the shake take its rest position before the camera is moved away. An idle
    // frame then writes that position back, undoing the move.
    runner.Step(1);
    camera->transform().SetLocalPosition({5, 5, 5});
    shake->shakeDuration = -3;
    runner.Step(1);
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(ShakeFixture, MovesTheNamedTransformWhenOneIsGiven) {
    engine::SceneObject* rig = engine::CreateObject("rig");
    engine::SceneObject* other = engine::CreateObject("camera with a rig");
    {
        engine::AwakeBatch fieldsFirst;  // as content does: fields are set before Awake
        auto* rigShake = other->AddComponent<CameraShake>();
        rigShake->camTransform = rig;
        rigShake->shakeDuration = 1;
    }
    runner.Step(1);
    EXPECT_NE(rig->transform().localPosition(), Vec3{});
    // The object that carries the component must stay where it was when another transform is
    // named.
    EXPECT_EQ(other->transform().localPosition(), Vec3{});
}

TEST(CameraShakeReplay, TwoRunsShakeTheSameWay) {
    // Each run is a fresh runtime, as a replay of a recorded run is.
    const auto shakeOnce = [] {
        // The runner is local to the lambda, so the second call starts from a new runtime and the
        // jitter must repeat exactly.
        engine::HeadlessRunner runner;
        engine::SceneObject* camera = engine::CreateObject("Main Camera");
        auto* shake = camera->AddComponent<CameraShake>();
        shake->shakeDuration = 0.25f;
        std::vector<Vec3> path;
        // Ten of the shake's 15 frames, so the last sample is still taken during the shake. Two
        // motionless runs would also be equal, hence the check that the ends differ.
        for (int i = 0; i < 10; ++i) {
            runner.Step(1);
            path.push_back(camera->transform().localPosition());
        }
        return path;
    };
    const std::vector<Vec3> first = shakeOnce();
    EXPECT_EQ(shakeOnce(), first);
    EXPECT_NE(first.front(), first.back()) << "it did shake";
}

// The jitter comes from the engine's own generator and arithmetic, so these offsets of a fresh
// runtime's first shaken frames hold on every platform and standard library (the distributions of
// <random> differ between them).
TEST(CameraShakeReplay, TheFirstOffsetsAreTheEnginesOwnDraws) {
    engine::HeadlessRunner runner;
    engine::SceneObject* camera = engine::CreateObject("Main Camera");
    auto* shake = camera->AddComponent<CameraShake>();
    shake->shakeAmount = 1;
    shake->shakeDuration = 1;
    const Vec3 expected[] = {{-0x1.b62b98p-1f, 0x1.6573fp-3f, -0x1.c8ac78p-2f},
                             {-0x1.b0b458p-1f, 0x1.db4cfp-3f, 0x1.c1e9cp-4f},
                             {0x1.1bf88p-4f, -0x1.ca3f4p-5f, 0x1.a433cp-4f}};
    for (const Vec3& e : expected) {
        runner.Step(1);
        EXPECT_EQ(camera->transform().localPosition(), e);
    }
}
