// InputController: the direction and jump queries under lock and reversal, and when OnResetMove is
// raised.
#include "gameplay/core/input_controller.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using Core::InputController;

namespace {

// Drives one InputController through its press methods and checks what its queries return and how
// often it raises OnResetMove. SetUp subscribes a counter to that event, so a test can compare
// `resets` with the raises its own calls should cause. No frames are stepped, so the results
// checked have to follow from the calls themselves.
struct InputFixture : ::testing::Test {
    engine::HeadlessRunner runner;
    InputController* input = engine::CreateObject("character")->AddComponent<InputController>();
    int resets = 0;
    void SetUp() override {
        input->OnResetMove.Add([this] { ++resets; });
    }
};

}  // namespace

TEST_F(InputFixture, DirectionIsRightMinusLeftAndReversalNegatesIt) {
    struct Case {
        bool left, right, reverse;
        int expected;
    };
    const Case cases[] = {
        {false, false, false, 0}, {true, false, false, -1}, {false, true, false, 1}, {true, true, false, 0},
        {false, false, true, 0},  {true, false, true, 1},   {false, true, true, -1}, {true, true, true, 0},
    };
    // The same component serves all cases, so each one sets both directions and the reversal. With
    // left held and reversal on, 0 - 1 = -1 is negated to 1; with both held the result stays 0
    // either way.
    for (const Case& c : cases) {
        input->PressLeft(c.left);
        input->PressRight(c.right);
        input->reverseInput = c.reverse;
        EXPECT_EQ(input->RetrieveMoveInput(), c.expected) << c.left << c.right << c.reverse;
    }
}

TEST_F(InputFixture, BothDirectionsHeldRaiseNoResetUntilTheLastIsReleased) {
    input->PressLeft(true);
    input->PressRight(true);
    input->PressLeft(false);
    EXPECT_EQ(input->RetrieveMoveInput(), 1);
    EXPECT_EQ(resets, 0);
    // Letting go of jump must not count as the end of a move while right is still held.
    input->PressJump(true);
    input->PressJump(false);
    EXPECT_EQ(resets, 0);
    input->PressRight(false);
    EXPECT_EQ(resets, 1);
}

TEST_F(InputFixture, LockHidesInputButHeldFlagsKeepTracking) {
    input->lockInput = true;
    input->PressRight(true);
    input->PressJump(true);
    EXPECT_EQ(input->RetrieveMoveInput(), 0);
    EXPECT_FALSE(input->RetrieveJumpInput());
    EXPECT_TRUE(input->deviceInputRight());
    EXPECT_TRUE(input->deviceInputJump());
    input->lockInput = false;
    EXPECT_EQ(input->RetrieveMoveInput(), 1);
    EXPECT_TRUE(input->RetrieveJumpInput());
}

TEST_F(InputFixture, ReleaseInputRaisesResetOnceWhenRightWasHeldAndTwiceOtherwise) {
    input->ReleaseInput();
    EXPECT_EQ(resets, 2);
    // Zeroed so that the second release is counted alone: 2 raises with nothing held, then 1 with
    // right held.
    resets = 0;
    input->PressRight(true);
    input->PressJump(true);
    input->ReleaseInput();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(input->deviceInputJump());
    EXPECT_FALSE(input->deviceInputRight());
}
