// The tween traps: where their pieces end, the platform's bump, the rotation's short way round, and
// pieces destroyed with their level mid-motion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/trap/action_deactivate.h"
#include "gameplay/trap/action_platform.h"
#include "gameplay/trap/action_rotate.h"
#include "gameplay/trap/tween_move_actions.h"
#include "gameplay/trap/tween_scale_actions.h"
#include "tests/support/sound_setup.h"

using engine::Vec3;

namespace {

// Pieces and actions all hang under `level`, so destroying that one object takes the whole set
// away. Members are initialised in the order they are declared: the runner comes before the
// objects, and `level` before the `piece` made under it. The piece starts at z 3, which shows
// whether an action flattens it.
struct TrapFixture : ::testing::Test {
    engine::HeadlessRunner runner;  // 60 frames per second
    testing_support::SoundSetup sounds;
    engine::SceneObject* level = engine::CreateObject("Level");
    engine::SceneObject* piece = [this] {
        engine::SceneObject* p = engine::CreateObject("piece", level);
        p->transform().SetLocalPosition({2, 1, 3});
        p->transform().SetLocalScale({1, 1, 1});
        return p;
    }();

    template <class A>
    A* Action() {
        engine::AwakeBatch fieldsFirst;
        return engine::CreateObject("action", level)->AddComponent<A>();
    }
    // Rounded to whole frames, so 0.25 s is 15 frames and a product just below a whole number does
    // not lose one.
    void Seconds(float s) { runner.Step(int(std::lround(s * 60))); }
};

// The signed shortest turn from 0 to `angle`, in (-180, 180].
float Signed(float angle) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, -270 becomes 90, and both 180 and -180 give 180.
    float a = std::fmod(angle, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace

TEST_F(TrapFixture, MoveAndScaleActionsEndOnTheirTargetsWithZFlattened) {
    auto* moveXY = Action<Trap::ActionMoveXY>();
    moveXY->container = piece;
    moveXY->to = {5, -1};
    moveXY->duration = 0.5f;
    auto* scaleXY = Action<Trap::ActionScaleXY>();
    scaleXY->container = piece;
    scaleXY->to = {2, 3};
    scaleXY->duration = 0.5f;
    moveXY->InvokeAction();
    scaleXY->InvokeAction();
    // Halfway through the 0.5 s motion the piece must be strictly between 2 and 5: under way,
    // neither waiting nor already there.
    Seconds(0.25f);
    EXPECT_GT(piece->transform().localPosition().x, 2);
    EXPECT_LT(piece->transform().localPosition().x, 5);
    Seconds(0.5f);
    // The two-axis actions also bring z to 0, for the position (from 3) and for the scale (from
    // 1).
    EXPECT_EQ(piece->transform().localPosition(), (Vec3{5, -1, 0}));
    EXPECT_EQ(piece->transform().localScale(), (Vec3{2, 3, 0}));
}

// The three actions run on one piece together and must not overwrite each other. No duration is
// set, and the targets have to be reached within two frames; z keeps its 3 and the scale's z its
// 1.
TEST_F(TrapFixture, SingleAxisActionsLeaveTheOtherAxesAlone) {
    auto* moveY = Action<Trap::ActionMoveY>();
    moveY->container = piece;
    moveY->to = -4;
    auto* scaleX = Action<Trap::ActionScaleX>();
    scaleX->container = piece;
    scaleX->to = 0.5f;
    auto* scaleY = Action<Trap::ActionScaleY>();
    scaleY->container = piece;
    scaleY->to = 2;
    for (Core::BaseAction* a : std::initializer_list<Core::BaseAction*>{moveY, scaleX, scaleY}) a->InvokeAction();
    runner.Step(2);
    EXPECT_EQ(piece->transform().localPosition(), (Vec3{2, -4, 3}));
    EXPECT_EQ(piece->transform().localScale(), (Vec3{0.5f, 2, 1}));
}

TEST_F(TrapFixture, DeactivateHidesItsTarget) {
    auto* hide = Action<Trap::ActionDeactivate>();
    hide->target = piece;
    hide->InvokeAction();
    runner.Step(1);
    EXPECT_FALSE(piece->activeSelf());
}

TEST_F(TrapFixture, PlatformIsHiddenUntilInvokedThenBumpsAndComesBack) {
    auto* platform = Action<Trap::ActionPlatform>();
    platform->target = piece;
    platform->height = 1;
    platform->durationUp = 0.5f;
    platform->durationDown = 0.5f;
    // The first frame is where the platform hides its piece, so it has to pass before the action
    // is invoked.
    runner.Step(1);
    EXPECT_FALSE(piece->activeSelf());
    // Moves the piece away after the platform has started. The bump must still begin from the x
    // and y it had at first, with z at 0.
    piece->transform().SetLocalPosition({9, 9, 9});
    platform->InvokeAction();
    runner.Step(1);
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->transform().localPosition().x, 2);
    EXPECT_EQ(piece->transform().localPosition().z, 0);
    float highest = 0;
    // Looks at every frame, since the peak lasts only a moment. 70 frames cover the 0.5 s up and
    // 0.5 s down, and the top is the start's 1 plus the height of 1.
    for (int i = 0; i < 70; ++i) {
        runner.Step(1);
        highest = std::max(highest, piece->transform().localPosition().y);
    }
    EXPECT_FLOAT_EQ(highest, 2);
    EXPECT_EQ(piece->transform().localPosition(), (Vec3{2, 1, 0}));
}

// With the height left at its default the piece is shown and stays at its x and y; z is still
// flattened.
TEST_F(TrapFixture, PlatformWithoutHeightOnlyShowsThePiece) {
    auto* platform = Action<Trap::ActionPlatform>();
    platform->target = piece;
    runner.Step(1);
    platform->InvokeAction();
    runner.Step(30);
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->transform().localPosition(), (Vec3{2, 1, 0}));
}

TEST_F(TrapFixture, RotateTurnsTowards270TheShortWayThroughMinus90) {
    auto* rotate = Action<Trap::ActionRotate>();
    rotate->container = piece;
    rotate->toAngle = 270;
    rotate->speed = 90;
    rotate->InvokeAction();
    // 0.5 s at 90 degrees per second allows 45 degrees at most. A turn the long way round would
    // give a positive angle here.
    runner.Step(30);
    const float halfway = Signed(piece->transform().rotationZ());
    EXPECT_LT(halfway, -15);
    EXPECT_GE(halfway, -45);  // at most 90 degrees per second
    runner.Step(150);
    EXPECT_NEAR(Signed(piece->transform().rotationZ()), -90, 1e-3);
}

TEST_F(TrapFixture, RotateNeverTurnsFasterThanItsSpeed) {
    auto* rotate = Action<Trap::ActionRotate>();
    rotate->container = piece;
    rotate->toAngle = 90;
    rotate->speed = 30;
    rotate->InvokeAction();
    Seconds(1);
    // An upper bound and not an exact angle, as the turn may lag behind its speed; the lower bound
    // below shows that it does turn.
    EXPECT_LE(piece->transform().rotationZ(), 30.0f + 1e-3f);
    EXPECT_GT(piece->transform().rotationZ(), 10);
}

TEST_F(TrapFixture, ALevelDestroyedMidMotionIsNotTouched) {
    auto* moveY = Action<Trap::ActionMoveY>();
    moveY->container = piece;
    moveY->to = 5;
    moveY->duration = 1;
    auto* rotate = Action<Trap::ActionRotate>();
    rotate->container = piece;
    rotate->toAngle = 90;
    rotate->speed = 10;
    auto* platform = Action<Trap::ActionPlatform>();
    platform->target = piece;
    platform->height = 2;
    platform->durationUp = 0.2f;
    auto* late = Action<Trap::ActionDeactivate>();
    late->target = piece;
    late->delay = 0.5f;
    runner.Step(1);
    // At the destruction 0.1 s later all four are unfinished: the move needs 1 s, the turn at
    // least 90 / 10 = 9 s, the rise 0.2 s, and the last one is still waiting out its delay.
    for (Core::BaseAction* a : std::initializer_list<Core::BaseAction*>{moveY, rotate, platform, late})
        a->InvokeAction();
    runner.Step(6);
    engine::Destroy(level);
    // 1.5 s reach past the ends of the move, the rise and the delay, so whatever those would do
    // late falls within the test.
    runner.Step(90);  // under the sanitizers a touched piece is a use after free
    EXPECT_TRUE(runner.log().Messages(engine::LogType::Exception).empty());
}
