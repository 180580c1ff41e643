// CharacterAnimator: the Idle / Walk / Jump machine, the facing, and one Play per change.
#include "gameplay/core/character_animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using State = Core::CharacterAnimator::State;

namespace {

// A test sets the input value and the grounded flag, steps a frame and reads which state the
// player is in. The facing is different: it is read from the visual's scale right after the input
// call, with no step between. The fixture supplies a controller with the three named states and
// connects the player by hand.
struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() {
        // A width of 2 shows that turning flips the sign and keeps the size; with 1, writing plain
        // 1 or -1 would pass too.
        visual->transform().SetLocalScale({2, 1, 1});
        auto controller = std::make_shared<engine::AnimationController>();
        for (const char* name : {"Idle", "Walk", "Jump"}) {
            engine::AnimationClip clip;
            clip.name = name;
            clip.loop = true;
            // Far longer than any test runs, so stateTime does not wrap round while it is being
            // compared.
            clip.length = 10;
            controller->states.push_back(clip);
        }
        player->controller = controller;
        // Lasts to the end of the constructor, so Awake runs after the player has been assigned.
        engine::AwakeBatch fieldsFirst;
        animator = engine::CreateObject("character")->AddComponent<Core::CharacterAnimator>();
        animator->animator = player;
    }
    engine::HeadlessRunner runner;
    engine::SceneObject* visual = engine::CreateObject("visual");
    engine::AnimationPlayer* player = visual->AddComponent<engine::AnimationPlayer>();
    Core::CharacterAnimator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorFixture, InputWalksOnTheGroundAndNeverChangesAJump) {
    runner.Step(1);
    EXPECT_EQ(player->currentState(), "Idle");
    animator->SetOnGrounded(true);
    animator->SetInputValue(1);
    runner.Step(1);
    EXPECT_EQ(player->currentState(), "Walk");
    animator->SetOnGrounded(false);
    animator->SetInputValue(0);
    runner.Step(1);
    EXPECT_EQ(animator->currentState(), State::Jump);
    animator->SetInputValue(-1);
    // The input was already set in the air, so landing leads straight to Walk without a frame of
    // Idle.
    animator->SetOnGrounded(true);
    runner.Step(1);
    EXPECT_EQ(player->currentState(), "Walk");
    animator->SetInputValue(0);
    runner.Step(1);
    EXPECT_EQ(player->currentState(), "Idle");
}

TEST_F(AnimatorFixture, TheVisualFacesTheInputAlsoInTheAir) {
    runner.Step(1);
    animator->SetInputValue(-1);
    EXPECT_EQ(visual->transform().localScale().x, -2);
    // Zero input has no direction, so the last facing is kept.
    animator->SetInputValue(0);
    EXPECT_EQ(visual->transform().localScale().x, -2);
    animator->SetOnGrounded(false);
    animator->SetInputValue(1);
    EXPECT_EQ(visual->transform().localScale().x, 2);
}

TEST_F(AnimatorFixture, AStateIsPlayedOncePerChange) {
    runner.Step(1);
    animator->SetOnGrounded(true);
    animator->SetInputValue(1);
    runner.Step(1);
    runner.Step(30);
    const float time = player->stateTime();
    // Thirty frames are 0.5 s; a state replayed every frame would stay near zero.
    EXPECT_GT(time, 0.4f);  // not restarted every frame
    // Repeating the same input is not a change, so the time must go on rising.
    animator->SetInputValue(1);
    runner.Step(1);
    EXPECT_GT(player->stateTime(), time);
}
