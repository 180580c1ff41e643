// Floating numbers on the shipped template ("UI/DamageNumber"), pooled as the HUD would pool them, at
// the game's 0.02 s step: the 30 steps and 31st hand-back pass of a one-second run, a restart during a
// run, the switches, the pool or destruction at the end, the faults that would never end a run, and
// the developer harness's button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/resource/epool.h"
#include "framework/ui/hud/damage_number.h"
#include "framework/ui/hud/damage_number_test.h"
#include "ui_framework_fixture.h"

using GameEngine::Core::Hud::DamageNumber;
using GameEngine::Core::Hud::DamageNumberTest;
using GameEngine::Core::Resource::EPool;

namespace {

class FloatingNumbers : public ui_framework_test::UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        templ = engine::Resources::LoadTemplate("UI/DamageNumber");
        ASSERT_NE(templ, nullptr);
        EPool::Register(templ, 2, false);
    }
    void TearDown() override { EPool::UnRegister(templ); }

    // A pooled copy with a straight rise of 30 units over its run, so step k sits at height k.
    DamageNumber* Pooled() {
        engine::SceneObject* o = EPool::Instantiate(templ, true);
        auto* n = o->GetComponent<DamageNumber>();
        n->movementCurve.keys = {{0, 0}, {1, 1}};
        n->distance = 30;
        return n;
    }
    static float Height(const DamageNumber& n) { return n.GetComponent<engine::RectTransform>()->anchoredPosition.y; }

    engine::SceneObject* templ = nullptr;
};

}  // namespace

// Step k of 30 is at p = k/30 (the first at once); the pass after the 30th hands the object back to
// its pool, one interval later.
TEST_F(FloatingNumbers, AOneSecondRunMakesThirtyStepsThenAPassThatGivesItBack) {
    DamageNumber* n = Pooled();
    n->Spawn(42, {5, 7, -3});
    EXPECT_EQ(n->txtDamage->text, "42");
    EXPECT_EQ(n->origin, (engine::Vec3{5, -3, 0})) << "x and z of the position";
    EXPECT_NEAR(Height(*n), -3 + 1, 1e-4f) << "the first step at once, p = 1/30";
    std::vector<float> heights{Height(*n)};
    std::vector<std::int64_t> stepFrames{0};
    std::int64_t frame = 0, handedBack = -1;
    while (frame < 200 && handedBack < 0) {
        runner.Step();
        ++frame;
        if (!n->gameObject().activeSelf()) handedBack = frame;
        else if (Height(*n) != heights.back()) {
            heights.push_back(Height(*n));
            stepFrames.push_back(frame);
        }
    }
    ASSERT_EQ(heights.size(), 30u);
    for (std::size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(heights[k], -3 + float(k + 1), 1e-3f) << "step " << k;
    const std::int64_t passLength = stepFrames[1] - stepFrames[0];  // 1/30 s: two 0.02 s frames
    EXPECT_EQ(passLength, 2);
    EXPECT_EQ(handedBack, stepFrames.back() + passLength) << "the 31st pass gives it back";
    EXPECT_TRUE(n->Alive()) << "put away in its pool, not destroyed";
}

TEST_F(FloatingNumbers, SpawnDuringARunStartsOverWithOneRoutine) {
    DamageNumber* n = Pooled();
    n->Spawn(1, {0, 0, 0});
    runner.Step(30);
    EXPECT_LT(n->txtDamage->color.a, 1.0f) << "the shipped fade has begun";
    n->Spawn(2, {10, 0, 10});
    EXPECT_EQ(n->txtDamage->text, "2");
    EXPECT_EQ(n->txtDamage->color.a, 1.0f);
    EXPECT_NEAR(Height(*n), 10 + 1, 1e-4f);
    const float afterRestart = Height(*n);
    runner.Step(2);
    EXPECT_NEAR(Height(*n), afterRestart + 1, 1e-3f) << "one step a pass, not two";
    runner.Step(55);
    EXPECT_TRUE(n->gameObject().activeSelf()) << "the run counts from the restart";
    runner.Step(5);
    EXPECT_FALSE(n->gameObject().activeSelf());
}

TEST_F(FloatingNumbers, TheSwitchesKeepScaleAndAlphaAtOne) {
    struct Case {
        bool scale, fade;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        DamageNumber* n = Pooled();
        n->enableScale = c.scale;
        n->enableFade = c.fade;
        n->Spawn(7, {0, 0, 0});
        float minScale = 1, maxScale = 1, minAlpha = 1;
        for (int i = 0; i < 58; ++i) {
            runner.Step();
            minScale = std::min(minScale, n->transform().localScale().x);
            maxScale = std::max(maxScale, n->transform().localScale().x);
            minAlpha = std::min(minAlpha, n->txtDamage->color.a);
        }
        EXPECT_EQ(minScale == 1 && maxScale == 1, !c.scale);
        EXPECT_EQ(minAlpha == 1, !c.fade);
        runner.Step(10);
    }
}

TEST_F(FloatingNumbers, WithoutAPoolTheNumberIsDestroyedAtTheEnd) {
    EPool::UnRegister(templ);
    auto* n = engine::Instantiate(*templ)->GetComponent<DamageNumber>();
    const engine::Ref<DamageNumber> watch = n;
    n->Spawn(3, {0, 0, 0});
    runner.Step(70);
    EXPECT_FALSE(watch);
}

// An interval of 0 or less would never move a run on: it counts as 1/30 s. A curve without keys has the
// span -9999 and reads 0, so the number stays at its origin.
TEST_F(FloatingNumbers, ANonPositiveIntervalAndACurveWithoutKeysStillEndTheRun) {
    for (const float interval : {0.0f, -1.0f}) {
        DamageNumber* n = Pooled();
        n->interval = interval;
        n->movementCurve.keys.clear();
        n->Spawn(9, {4, 0, 6});
        EXPECT_EQ(Height(*n), 6.0f);
        runner.Step(70);
        EXPECT_FALSE(n->gameObject().activeSelf()) << interval;
    }
    auto* fresh = engine::Instantiate(*templ)->GetComponent<DamageNumber>();
    fresh->movementCurve.keys.clear();
    EXPECT_EQ(fresh->movementCurve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(fresh->movementDurationCurve, 1.0f) << "spans are read once, when the number is made";
}

TEST_F(FloatingNumbers, DisablingStopsTheRunWhereItIs) {
    DamageNumber* n = Pooled();
    n->Spawn(5, {0, 0, 0});
    runner.Step(10);
    n->SetEnabled(false);
    const float at = Height(*n);
    runner.Step(100);
    EXPECT_EQ(Height(*n), at);
    EXPECT_TRUE(n->gameObject().activeSelf()) << "never handed back";
}

// The harness's "Spawn" button sits 50 pixels in from the top-left corner, 100 × 75; each click spawns
// a number from 1 to 99 at (0, 0, 0); the same seed gives the same numbers.
TEST_F(FloatingNumbers, TheHarnessButtonSpawnsSeededNumbers) {
    std::vector<std::string> runs[2];
    for (auto& texts : runs) {
        DamageNumber* n = Pooled();
        auto* harness = engine::CreateObject("DamageNumberTest")->AddComponent<DamageNumberTest>();
        harness->damageNumber = n;
        harness->seed = 17;
        runner.Step();
        ASSERT_NE(harness->button(), nullptr);
        const engine::Rect r = harness->button()->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_EQ(r, (engine::Rect{50, 960 - 50 - 75, 100, 75}));
        for (int i = 0; i < 3; ++i) {
            runner.Tap(harness->button()->gameObject(), 0);
            runner.Step();
            const int value = std::stoi(n->txtDamage->text);
            EXPECT_GE(value, 1);
            EXPECT_LE(value, 99);
            texts.push_back(n->txtDamage->text);
        }
        EXPECT_EQ(n->origin, (engine::Vec3{0, 0, 0}));
        engine::Destroy(&harness->gameObject());
        runner.Step(80);
    }
    EXPECT_EQ(runs[0], runs[1]);
}
