// ActionButton through the UI's pointer routing: held and released sprites, native size, and the
// press and release events of each pointer.
#include "gameplay/core/action_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

// Buttons are built on a bare canvas; a test presses or releases one with a pointer id, steps a
// frame, and checks the sprite, the rectangle's size and the events. The sizes differ on purpose
// of telling them apart: 100 by 100 at creation, 80 by 60 for the held sprite, 70 by 50 for the
// released one. All buttons report into one list, which therefore also keeps the order of events
// across buttons.
engine::AssetRef<engine::Sprite> SpriteOf(float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->pixelSize = {w, h};
    return s;
}

struct ButtonFixture : ::testing::Test {
    // Members are constructed in order, so the runner exists before the canvas object is created
    // and is destroyed after the members below it.
    engine::HeadlessRunner runner;
    engine::SceneObject* canvas = [] {
        engine::SceneObject* c = engine::CreateObject("canvas");
        c->AddComponent<engine::Canvas>();
        return c;
    }();
    ActionButton* Make(const char* name, engine::Vec2 at) {
        engine::SceneObject* o = engine::CreateObject(name, canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With equal anchors the rectangle does not stretch with its parent, so sizeDelta is its
        // whole size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = {100, 100};
        auto* image = o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<ActionButton>();
        b->target = image;
        b->spriteOn = on;
        b->spriteOff = off;
        b->OnPointer.Add([this, b](bool pressed) { events.push_back({b, pressed}); });
        return b;
    }
    engine::AssetRef<engine::Sprite> on = SpriteOf(80, 60);
    engine::AssetRef<engine::Sprite> off = SpriteOf(70, 50);
    std::vector<std::pair<ActionButton*, bool>> events;
};

}  // namespace

TEST_F(ButtonFixture, PressAndReleaseSwapTheSpriteAndReportTheState) {
    ActionButton* jump = Make("jump", {10, 10});
    runner.Step(1);
    runner.Press(jump->gameObject(), 1);
    runner.Step(1);
    EXPECT_EQ(jump->target->sprite, on);
    EXPECT_EQ(jump->gameObject().GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{80, 60}));
    runner.Release(jump->gameObject(), 1);
    runner.Step(1);
    EXPECT_EQ(jump->target->sprite, off);
    // Comparing the whole list also rules out repeated events while the button is held.
    EXPECT_EQ(events, (std::vector<std::pair<ActionButton*, bool>>{{jump, true}, {jump, false}}));
}

TEST_F(ButtonFixture, WithoutNativeSizeTheImageKeepsItsSize) {
    ActionButton* left = Make("left", {10, 10});
    left->isSetNativeSize = false;
    runner.Step(1);
    runner.Press(left->gameObject(), 1);
    runner.Step(1);
    runner.Release(left->gameObject(), 1);
    runner.Step(1);
    EXPECT_NE(left->target->sprite, on);
    EXPECT_EQ(left->gameObject().GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{100, 100}));
}

TEST_F(ButtonFixture, TwoPointersHoldTwoButtonsAtOnce) {
    ActionButton* right = Make("right", {10, 10});
    // The buttons span x 10 to 110 and 300 to 400, so neither pointer can hit both.
    ActionButton* jump = Make("jump", {300, 10});
    runner.Step(1);
    runner.Press(right->gameObject(), 1);
    runner.Press(jump->gameObject(), 2);
    runner.Step(1);
    runner.Release(jump->gameObject(), 2);
    runner.Step(1);
    // Releasing pointer 2 must leave the button held by pointer 1 untouched.
    EXPECT_EQ(right->target->sprite, on);
    EXPECT_EQ(events, (std::vector<std::pair<ActionButton*, bool>>{{right, true}, {jump, true}, {jump, false}}));
}

// A thumb that slides off the button lets go of it there; moving about on it keeps it held, and the
// finger's later release reports nothing more. Another button under the sliding finger is not pressed.
TEST_F(ButtonFixture, APointerSlidingOffTheButtonLetsGoOfItThere) {
    ActionButton* right = Make("right", {10, 10});
    ActionButton* left = Make("left", {300, 10});
    runner.Step(1);
    runner.Press(right->gameObject(), 1);
    runner.Step(1);
    runner.PointerMove(1, {90, 90});  // still on it
    runner.Step(1);
    EXPECT_EQ(right->target->sprite, on);
    runner.PointerMove(1, {200, 60});  // off it, between the buttons
    runner.Step(1);
    EXPECT_EQ(right->target->sprite, off);
    runner.PointerMove(1, {350, 60});  // over the other button
    runner.Step(1);
    runner.Release(left->gameObject(), 1);
    runner.Step(1);
    EXPECT_NE(left->target->sprite, on);
    EXPECT_EQ(events, (std::vector<std::pair<ActionButton*, bool>>{{right, true}, {right, false}}));
    runner.Press(right->gameObject(), 1);  // and it presses again as before
    runner.Step(1);
    EXPECT_EQ(right->target->sprite, on);
}
