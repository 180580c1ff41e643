// Tweens in the frame: each property, completion, two tweens on one property, destroyed targets,
// time scale 0, killing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Frames of 1/8 s, exact in binary, so elapsed times add up without rounding.
HeadlessRunner::Options EighthSecondFrames() {
    HeadlessRunner::Options o;
    // The step counts in the tests below rest on this value: Step(4) is half a second and Step(8)
    // a full one.
    o.frameDelta = 0.125f;
    return o;
}

// For values part way through a tween, where interpolation may round. End values are compared with
// EXPECT_EQ instead.
void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

// Runs each case for one second and looks at it twice. MoveLocalX from 1 to 5 must show x = 3
// after four frames, with y and z still 2 and 3, and exactly 5 after eight. The half values are
// plain midpoints, so a tween without SetEase runs linearly.
TEST(Tween, EachPropertyMovesOnlyItsOwnAxesAndEndsExactlyOnTarget) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain function pointer
        // and get their transform only once the case has built its object.
        Tween (*start)(Transform&);
        // Pointer to the getter for the property under test, so one loop can check both positions
        // and scales.
        Vec3 (Transform::*read)() const;
        Vec3 half, end;
    };
    // Every object starts at local position (1, 2, 3) with local scale (2, 2, 2).
    const Case cases[] = {
        {"MoveLocalX", [](Transform& t) { return Tween::MoveLocalX(t, 5, 1); }, &Transform::localPosition,
         {3, 2, 3}, {5, 2, 3}},
        {"MoveLocalY", [](Transform& t) { return Tween::MoveLocalY(t, -2, 1); }, &Transform::localPosition,
         {1, 0, 3}, {1, -2, 3}},
        {"MoveLocal", [](Transform& t) { return Tween::MoveLocal(t, {3, 4, 0}, 1); },
         &Transform::localPosition, {2, 3, 1.5f}, {3, 4, 0}},
        {"ScaleX", [](Transform& t) { return Tween::ScaleX(t, 4, 1); }, &Transform::localScale,
         {3, 2, 2}, {4, 2, 2}},
        {"ScaleY", [](Transform& t) { return Tween::ScaleY(t, 0, 1); }, &Transform::localScale,
         {2, 1, 2}, {2, 0, 2}},
        {"Scale", [](Transform& t) { return Tween::Scale(t, {1, 3, 0}, 1); }, &Transform::localScale,
         {1.5f, 2.5f, 1}, {1, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner(EighthSecondFrames());
        SceneObject* o = CreateObject("piece");
        o->transform().SetLocalPosition({1, 2, 3});
        o->transform().SetLocalScale({2, 2, 2});
        Tween t = c.start(o->transform());
        runner.Step(4);
        ExpectVec((o->transform().*c.read)(), c.half);
        EXPECT_TRUE(t.IsActive());
        runner.Step(4);
        // Exact comparison: the last frame has to land on the target itself, not on a rounded sum
        // close to it.
        EXPECT_EQ((o->transform().*c.read)(), c.end);
        // The handle goes dead and the tween leaves the active count in the same frame in which it
        // finishes.
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

// The effect starts at world (10, 0, 0), inherited from its parent, so half way to (0, 4, 0) is
// (5, 2, 0).
TEST(Tween, WorldMoveReachesTheWorldPointUnderAMovingParent) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* parent = CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    SceneObject* effect = CreateObject("effect", parent);
    Tween::Move(effect->transform(), {0, 4, 0}, 1);
    runner.Step(4);
    ExpectVec(effect->transform().position(), {5, 2, 0});
    // Moving the parent in mid-flight shows that the target is a world point up to the end. A
    // local target fixed at the start would be (-10, 4, 0) and would now end at world (-13, 4, 0).
    parent->transform().SetLocalPosition({-3, 0, 0});
    runner.Step(4);
    ExpectVec(effect->transform().position(), {0, 4, 0});
}

// SetEase is called on a tween that has already been started and must still shape it from its
// first frame. A linear tween would be at 4 here, not 2.
TEST(Tween, EaseShapesTheProgress) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* o = CreateObject("piece");
    Tween::MoveLocalX(o->transform(), 8, 1).SetEase(Ease::InQuad);
    runner.Step(4);
    EXPECT_NEAR(o->transform().localPosition().x, 2, 1e-5f);  // 8 * 0.5²
}

// The upward move lasts four frames and its callback starts the downward one while tweens are
// being advanced. The new tween must wait for the next frame; otherwise y would already have left
// 1 when the first Step(4) returns.
TEST(Tween, CompletionRunsOnceAndATweenStartedFromItAdvancesFromTheNextFrame) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* o = CreateObject("platform");
    int completions = 0;
    float yWhenDownStarted = -1;
    Tween::MoveLocalY(o->transform(), 1, 0.5f).SetEase(Ease::OutCubic).OnComplete([&] {
        ++completions;
        // Reads y inside the callback to pin the order: the end value is written first, then the
        // callback runs, so it sees exactly 1.
        yWhenDownStarted = o->transform().localPosition().y;
        Tween::MoveLocalY(o->transform(), 0, 0.5f).SetEase(Ease::InCubic);
    });
    runner.Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(yWhenDownStarted, 1);
    EXPECT_EQ(o->transform().localPosition().y, 1);  // the way down has not advanced yet
    runner.Step(4);
    EXPECT_EQ(o->transform().localPosition().y, 0);
    // Four more frames after both tweens have ended, to show that the first callback does not come
    // again.
    runner.Step(4);
    EXPECT_EQ(completions, 1);
}

// A new tween does not replace an older one on the same property. Both advance each frame and the
// one started later writes last, so its value is the one that stays while it lives.
TEST(Tween, TwoTweensOfOnePropertyBothRunAndTheLaterOneWritesLast) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* o = CreateObject("piece");
    bool firstDone = false, secondDone = false;
    Tween first = Tween::MoveLocalX(o->transform(), 8, 1).OnComplete([&] { firstDone = true; });
    Tween::MoveLocalX(o->transform(), -4, 0.5f).OnComplete([&] { secondDone = true; });
    runner.Step(2);
    EXPECT_TRUE(first.IsActive());
    // The first tween's own value here would be 8 * 0.25 = 2, which the second has overwritten.
    EXPECT_NEAR(o->transform().localPosition().x, -2, 1e-5f);  // the second's value: -4 * 0.25 / 0.5
    // The second ends in this step, and its last write still wins over the first, which would be
    // at 4.
    runner.Step(2);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(o->transform().localPosition().x, -4);
    runner.Step(1);
    // The first resumes its own course from its own start value: 8 * 5/8.
    EXPECT_NEAR(o->transform().localPosition().x, 5, 1e-5f);
    runner.Step(3);
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(o->transform().localPosition().x, 8);
}

// Three tweens share one transform, two of them on the same vector. Each may write only its own
// axis: if the X tween put back the whole position it started from, it would undo Y. Axes without
// a tween keep their defaults, 0 for position and 1 for scale.
TEST(Tween, TweensOfDifferentAxesCombine) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* o = CreateObject("piece");
    Tween::MoveLocalX(o->transform(), 2, 1);
    Tween::MoveLocalY(o->transform(), 6, 1);
    Tween::ScaleY(o->transform(), 3, 1);
    runner.Step(8);
    EXPECT_EQ(o->transform().localPosition(), Vec3(2, 6, 0));
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 3, 1));
}

// Destroying the parent takes the piece with it, which must drop the piece's tween without running
// its callback. The tween on the survivor shows that the others are not disturbed.
TEST(Tween, ATweenOnADestroyedObjectEndsSilently) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* level = CreateObject("level");
    SceneObject* piece = CreateObject("piece", level);
    bool completed = false;
    Tween t = Tween::MoveLocalX(piece->transform(), 4, 1).OnComplete([&] { completed = true; });
    Tween other = Tween::MoveLocalX(CreateObject("survivor")->transform(), 1, 1);
    runner.Step(2);
    Destroy(level);  // the piece goes with its level
    // Ten frames are more than the six that the survivor's tween still needs, so the active count
    // can reach 0.
    runner.Step(10);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_FALSE(other.IsActive());  // the survivor's tween completed normally
}

// Depends on the order within a frame: components update first, tweens advance afterwards. The
// victim's tween must notice a destruction requested in that same frame.
TEST(Tween, DestructionRequestedEarlierInTheFrameStopsTheTweenBeforeItWrites) {
    HeadlessRunner runner(EighthSecondFrames());
    struct Destroyer : Component {
        Ref<SceneObject> victim;
        void Update() override { Destroy(victim.Get()); }
    };
    SceneObject* piece = CreateObject("piece");
    bool completed = false;
    // With duration 0 the tween would complete at its very first advance, so completed would turn
    // true in this single frame if the destruction went unnoticed.
    Tween::MoveLocalX(piece->transform(), 4, 0).OnComplete([&] { completed = true; });
    CreateObject("destroyer")->AddComponent<Destroyer>()->victim = piece;
    runner.Step(1);
    EXPECT_FALSE(completed);
}

// Tweens run on scaled time. Two frames bring x to 8 * 0.25 = 2, twenty frames at scale 0 add
// nothing, and six more make up the eight frames of the full second.
TEST(Tween, TimeScaleZeroFreezesTweensAndOneResumesThem) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* o = CreateObject("piece");
    Tween t = Tween::MoveLocalX(o->transform(), 8, 1);
    runner.Step(2);
    Time::SetTimeScale(0);
    runner.Step(20);
    EXPECT_NEAR(o->transform().localPosition().x, 2, 1e-5f);
    EXPECT_TRUE(t.IsActive());
    Time::SetTimeScale(1);
    runner.Step(6);
    EXPECT_EQ(o->transform().localPosition().x, 8);
    EXPECT_FALSE(t.IsActive());
}

// Both tweens are at x = 2 after two frames. A plain Kill leaves the object there and drops the
// callback, while Kill(true) writes the end value and runs it.
TEST(Tween, KillingStopsWhereTheTweenIsAndCompletingKillJumpsToTheEnd) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b");
    int callbacks = 0;
    Tween ta = Tween::MoveLocalX(a->transform(), 8, 1).OnComplete([&] { ++callbacks; });
    Tween tb = Tween::MoveLocalX(b->transform(), 8, 1).OnComplete([&] { ++callbacks; });
    runner.Step(2);
    ta.Kill();
    tb.Kill(true);
    runner.Step(8);
    EXPECT_NEAR(a->transform().localPosition().x, 2, 1e-5f);
    EXPECT_EQ(b->transform().localPosition().x, 8);
    // Only tb's callback has run, and only once, although eight more frames have passed since the
    // kill.
    EXPECT_EQ(callbacks, 1);
    ta.Kill();  // a dead handle does nothing
}

// The call takes the object, not one property, so it ends both the position and the scale tween of
// a and returns how many it stopped. No frame has run yet, which is why a stays at 0.
TEST(Tween, KillTweensOfStopsOnlyThatObjectsTweens) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b");
    Tween::MoveLocalX(a->transform(), 8, 1);
    Tween::ScaleY(a->transform(), 8, 1);
    Tween::MoveLocalX(b->transform(), 8, 1);
    EXPECT_EQ(Tween::KillTweensOf(*a), 2);
    runner.Step(8);
    EXPECT_EQ(a->transform().localPosition().x, 0);
    EXPECT_EQ(b->transform().localPosition().x, 8);
}

// A duration of 0 is valid input: the first step writes the end value exactly and runs the
// callback.
TEST(Tween, ZeroDurationCompletesAtTheFirstAdvance) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* o = CreateObject("piece");
    bool done = false;
    Tween::Scale(o->transform(), {2, 2, 0}, 0).OnComplete([&] { done = true; });
    runner.Step(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 0));
}

// The callback throws in the first frame, while b needs a second one to arrive. Its reaching 1
// shows that the exception neither leaves Step nor stops the tweens from advancing.
TEST(Tween, AThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    HeadlessRunner runner(EighthSecondFrames());
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b");
    Tween::MoveLocalX(a->transform(), 1, 0.125f).OnComplete([] { throw std::runtime_error("broken callback"); });
    Tween::MoveLocalX(b->transform(), 1, 0.25f);
    runner.Step(2);
    // The log entry has type Exception and carries the text of what().
    EXPECT_TRUE(runner.log().Contains(LogType::Exception, "broken callback"));
    EXPECT_EQ(b->transform().localPosition().x, 1);
}
