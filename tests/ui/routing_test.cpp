// Pointer routing: press, release and click per pointer id, the topmost target, inactive elements, and
// handlers that change the interface under the pointer.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;
using Journal = std::vector<std::string>;

namespace {

// Two buttons side by side at the bottom of a 540 x 960 screen, an empty stretch above them.
struct TwoButtons {
    HeadlessRunner runner;
    Journal journal;
    Canvas* canvas = MakeCanvas();
    ProbeButton* left = Make("left", {20, 20, 200, 100});
    ProbeButton* right = Make("right", {320, 20, 200, 100});

    ProbeButton* Make(const char* name, Rect r) {
        auto* b = MakeButton<ProbeButton>(name, canvas->gameObject(), r);
        b->journal = &journal;
        return b;
    }
};

}  // namespace

// The left button is held by one finger while another finger taps the right one; each pointer's
// release goes to what it pressed.
TEST(UiRouting, OnePointerHoldsAButtonWhileAnotherTapsTheOther) {
    TwoButtons s;
    int rightClicks = 0;
    s.right->onClick.Add([&] { ++rightClicks; });
    s.runner.Press(s.left->gameObject(), 1);
    s.runner.Step();
    s.runner.Press(s.right->gameObject(), 2);
    s.runner.Step();
    EXPECT_TRUE(s.left->isPressed());
    EXPECT_TRUE(s.right->isPressed());
    s.runner.Release(s.right->gameObject(), 2);
    s.runner.Step();
    EXPECT_EQ(rightClicks, 1);
    EXPECT_TRUE(s.left->isPressed());
    s.runner.PointerMove(1, {60, 70});
    s.runner.Release(s.left->gameObject(), 1);
    s.runner.Step();
    EXPECT_EQ(s.journal, (Journal{"left.down(pressed)", "right.down(pressed)", "right.up", "right.click", "left.up",
                                  "left.click"}));
    EXPECT_FALSE(s.left->isPressed());
}

// Where the pressing pointer is released decides the click; the release itself always goes to the
// button that took the press, and never to another one.
TEST(UiRouting, ReleaseGoesToThePressedButtonAndClicksOnlyOverIt) {
    struct Case {
        const char* name;
        Vec2 releaseAt;
        Journal expected;
    };
    const Case cases[] = {
        {"over itself", {120, 70}, {"left.down(pressed)", "left.up", "left.click"}},
        {"over empty space", {270, 600}, {"left.down(pressed)", "left.up"}},
        {"over the other button", {420, 70}, {"left.down(pressed)", "left.up"}},
        {"just off its edge", {221, 70}, {"left.down(pressed)", "left.up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoButtons s;
        s.runner.PointerDown(7, {120, 70});
        s.runner.Step();
        EXPECT_EQ(s.left->gameObject().GetComponent<Image>()->tint, s.left->colors.pressedColor);
        s.runner.PointerUp(7, c.releaseAt);
        s.runner.Step();
        EXPECT_EQ(s.journal, c.expected);
        EXPECT_EQ(s.left->gameObject().GetComponent<Image>()->tint, s.left->colors.normalColor);
    }
}

// An inactive button takes nothing, whether it or a parent was deactivated: the press falls through
// to what lies beneath it.
TEST(UiRouting, APressOnAnInactiveButtonGoesToWhatLiesBeneath) {
    for (bool deactivateParent : {false, true}) {
        SCOPED_TRACE(deactivateParent ? "inactive parent" : "inactive button");
        HeadlessRunner runner;
        Journal journal;
        Canvas* canvas = MakeCanvas();
        auto* below = MakeButton<ProbeButton>("below", canvas->gameObject(), {0, 0, 540, 960});
        SceneObject* panel = MakeElement("panel", canvas->gameObject(), {0, 0, 540, 960});
        auto* above = MakeButton<ProbeButton>("above", *panel, {20, 20, 200, 100});
        below->journal = above->journal = &journal;
        (deactivateParent ? *panel : above->gameObject()).SetActive(false);
        runner.Tap(above->gameObject(), 0);
        runner.Step();
        EXPECT_EQ(journal, (Journal{"below.down(pressed)", "below.up", "below.click"}));
    }
}

// Later siblings are on top of earlier ones, a button's label presses the button, and a graphic that is
// no raycast target lets the press through.
TEST(UiRouting, APressGoesToTheTopmostRaycastTarget) {
    HeadlessRunner runner;
    Journal journal;
    Canvas* canvas = MakeCanvas();
    auto* first = MakeButton<ProbeButton>("first", canvas->gameObject(), {0, 0, 300, 300});
    auto* second = MakeButton<ProbeButton>("second", canvas->gameObject(), {100, 100, 300, 300});
    first->journal = second->journal = &journal;
    auto* label = MakeElement("label", second->gameObject(), {0, 0, 300, 300})->AddComponent<Text>();
    auto* glass = MakeImage("glass", canvas->gameObject(), {0, 0, 540, 960});
    glass->raycastTarget = false;

    runner.PointerDown(0, {50, 50});  // only the first covers it
    runner.PointerDown(1, {150, 150});  // both: the later sibling, through its label
    runner.Step();
    EXPECT_EQ(journal, (Journal{"first.down(pressed)", "second.down(pressed)"}));
    EXPECT_EQ(runner.runtime().GetSystem<UiSystem>().Raycast({150, 150}), label);
}

// A canvas with a higher sorting order is on top, whatever the creation order; equal orders go by
// creation, the later one on top.
TEST(UiRouting, CanvasesStackBySortingOrderThenCreation) {
    HeadlessRunner runner;
    Journal journal;
    Canvas* top = MakeCanvas(5);
    Canvas* bottom = MakeCanvas(0);
    Canvas* alsoBottom = MakeCanvas(0);
    for (auto [canvas, name] : {std::pair{top, "top"}, {bottom, "bottom"}, {alsoBottom, "alsoBottom"}})
        MakeButton<ProbeButton>(name, canvas->gameObject(), {0, 0, 100, 100})->journal = &journal;
    runner.PointerDown(0, {50, 50});
    runner.Step();
    top->gameObject().SetActive(false);
    runner.PointerDown(1, {50, 50});
    runner.Step();
    EXPECT_EQ(journal, (Journal{"top.down(pressed)", "alsoBottom.down(pressed)"}));
}

// A click handler that hides (or destroys) its own button while another finger holds a second button:
// the button gets nothing more, shows normal when it comes back, and the held one is untouched.
TEST(UiRouting, AClickHandlerMayDeactivateOrDestroyItsOwnButton) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        TwoButtons s;
        int clicks = 0;
        s.right->onClick.Add([&] {
            ++clicks;
            if (destroy)
                Destroy(&s.right->gameObject());
            else
                s.right->gameObject().SetActive(false);
        });
        s.runner.Press(s.left->gameObject(), 1);
        s.runner.Tap(s.right->gameObject(), 2);
        s.runner.Tap(s.right->gameObject(), 3);  // same frame, after the first tap hid it
        s.runner.Step();
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(s.left->isPressed());
        s.runner.Release(s.left->gameObject(), 1);
        s.runner.Step(2);
        EXPECT_EQ(s.journal, (Journal{"left.down(pressed)", "right.down(pressed)", "right.up", "right.click",
                                      "left.up", "left.click"}));
        if (destroy) continue;
        SceneObject& right = s.right->gameObject();
        right.SetActive(true);
        EXPECT_FALSE(s.right->isPressed());
        EXPECT_EQ(right.GetComponent<Image>()->tint, s.right->colors.normalColor);
        s.runner.Tap(right, 4);
        s.runner.Step();
        EXPECT_EQ(clicks, 2);
    }
}

// A button hidden while a finger holds it gets neither the release nor a click.
TEST(UiRouting, AButtonHiddenWhileHeldGetsNoRelease) {
    TwoButtons s;
    s.runner.Press(s.left->gameObject(), 0);
    s.runner.Step();
    s.left->gameObject().SetActive(false);
    s.runner.PointerUp(0, {120, 70});
    s.runner.Step();
    EXPECT_EQ(s.journal, (Journal{"left.down(pressed)"}));
}

// A non-interactable button still takes the press (it blocks what is beneath) but neither shows it
// nor clicks; its tint is the disabled colour.
TEST(UiRouting, ANonInteractableButtonNeitherShowsPressedNorClicks) {
    TwoButtons s;
    int clicks = 0;
    s.left->onClick.Add([&] { ++clicks; });
    s.left->SetInteractable(false);
    s.runner.Tap(s.left->gameObject(), 0);
    s.runner.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(s.journal, (Journal{"left.down", "left.up", "left.click"}));
    EXPECT_EQ(s.left->gameObject().GetComponent<Image>()->tint, s.left->colors.disabledColor);
}
