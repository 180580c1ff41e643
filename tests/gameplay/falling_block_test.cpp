// The shipped falling block at the game's step: dropped on the character's head from any height a
// level uses, at any speed, it kills; met from the side, jumped into from below or landed on, it
// does not.
#include <gtest/gtest.h>

#include "gameplay/trap/tween_move_actions.h"
#include "template_world.h"

using template_test::kStandY;

namespace {

// The character's top when it stands on the floor.
constexpr float kHeadY = kStandY + 0.5f;

class FallingBlockTemplate : public template_test::TemplateWorld {
protected:
    // Prefabs/FallingBlock over x = 1 (the block lands on the floor there) and the character at
    // `characterX`; the trap's zone is switched off, the tests drop the block themselves.
    void Build(float characterX) {
        root = Place("Prefabs/FallingBlock", {1, 0.5f});
        drop = root->GetComponent<Trap::ActionMoveY>();
        block = root->Find("Block");
        root->Find("Zone")->SetActive(false);
        PlaceCharacter(characterX);
        runner.Step(10);
    }
    // Clears the world for the next case: a fresh block, character and attempt.
    void Clear() {
        engine::Destroy(root);
        engine::Destroy(&input->gameObject());
        runner.Step(1);
        GameEngine::Data::SetNumberOfDeath(3);
        controller->isRunning = true;
    }
    // Hangs the block with its bottom `gap` above the standing character's head.
    void HangAbove(float gap) { block->transform().SetPosition({1, kHeadY + gap + 0.5f, 0}); }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* block = nullptr;
    Trap::ActionMoveY* drop = nullptr;
};

}  // namespace

TEST_F(FallingBlockTemplate, ABlockComingDownOnTheHeadKillsFromAnyHeightAndSpeed) {
    struct Case {
        float gap;       // from the block's bottom to the head
        float duration;  // of the drop to the floor
        engine::Ease ease;
    };
    // The prefab's own drop (0.4 s, InQuad) from low to high, then slow and fast linear drops:
    // about 0.5 to 55 units per second at the contact.
    const Case cases[] = {{0.5f, 0.4f, engine::Ease::InQuad}, {1, 0.4f, engine::Ease::InQuad},
                          {2, 0.4f, engine::Ease::InQuad},    {4, 0.4f, engine::Ease::InQuad},
                          {10, 0.4f, engine::Ease::InQuad},   {0.5f, 3, engine::Ease::Linear},
                          {1, 1, engine::Ease::Linear},       {10, 0.2f, engine::Ease::Linear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", " << c.duration << " s");
        Build(1);
        HangAbove(c.gap);
        drop->duration = c.duration;
        drop->ease = c.ease;
        drop->InvokeAction();
        EXPECT_TRUE(runner.StepUntil([this] { return Died(); }, int(c.duration * 60) + 30));
        Clear();
    }
}

TEST_F(FallingBlockTemplate, ABlockMetFromTheSideFromBelowOrFromAboveDoesNotKill) {
    // Landed on the floor, walked into from either side.
    for (const float from : {-2.0f, 4.0f}) {
        SCOPED_TRACE(from);
        Build(from);
        drop->InvokeAction();
        runner.Step(30);
        (from < 1 ? input->PressRight(true) : input->PressLeft(true));
        runner.Step(60);
        const float x = input->transform().position().x;
        EXPECT_NEAR(std::abs(x - 1), 1, 0.05f) << "stopped by the block";
        EXPECT_FALSE(Died());
        Clear();
    }
    // Hanging still, jumped into from below.
    Build(1);
    HangAbove(0.6f);
    input->PressJump(true);
    runner.Step(60);
    EXPECT_FALSE(Died());
    Clear();
    // Landed on, then ridden down as it drops.
    Build(1);
    HangAbove(0.6f);
    runner.Step(1);  // the block is there before the character is put on it
    input->transform().SetPosition({1, block->transform().position().y + 1.02f, 0});
    runner.Step(30);
    drop->InvokeAction();
    runner.Step(60);
    EXPECT_NEAR(input->transform().position().y, 2.02f, 0.05f) << "standing on the landed block";
    EXPECT_FALSE(Died());
}
