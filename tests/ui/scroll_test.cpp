// Scrollbar handle placement, and the scroll view's normalised position and dragging.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;

TEST(UiScrollbar, HandleCoversSizeOfTheTrackAtValue) {
    struct Case {
        ScrollbarDirection direction;
        float size, value;
        Vec2 min, max;
    };
    const Case cases[] = {
        {ScrollbarDirection::LeftToRight, 0.25f, 0, {0, 0}, {0.25f, 1}},
        {ScrollbarDirection::LeftToRight, 0.25f, 1, {0.75f, 0}, {1, 1}},
        {ScrollbarDirection::RightToLeft, 0.25f, 0, {0.75f, 0}, {1, 1}},
        {ScrollbarDirection::BottomToTop, 0.5f, 0.5f, {0, 0.25f}, {1, 0.75f}},
        {ScrollbarDirection::LeftToRight, 1.5f, 0, {0, 0}, {1, 1}},  // size clamps to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " size " << c.size << " value " << c.value);
        HeadlessRunner runner;
        Canvas* canvas = MakeCanvas();
        auto* bar = MakeElement("bar", canvas->gameObject(), {0, 0, 400, 20})->AddComponent<Scrollbar>();
        RectTransform* handle = Place(*MakeElement("handle", bar->gameObject(), {}), {0, 0, 0, 0});
        bar->handleRect = handle;
        bar->direction = c.direction;
        bar->SetSize(c.size);
        bar->SetValue(c.value);
        EXPECT_EQ(handle->anchorMin, c.min);
        EXPECT_EQ(handle->anchorMax, c.max);
    }
}

namespace {

// A 200 x 200 viewport at (100, 100) holding 600 x 400 content.
struct ScrollScene {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    Image* viewport = MakeImage("viewport", canvas->gameObject(), {100, 100, 200, 200});
    RectTransform* content = MakeImage("content", viewport->gameObject(), {0, 0, 600, 400})->rectTransform();
    ScrollView* view = viewport->gameObject().AddComponent<ScrollView>();
    ScrollScene() {
        viewport->gameObject().AddComponent<Mask>();
        view->content = content;
    }
};

}  // namespace

TEST(UiScrollView, NormalizedPositionPlacesTheContent) {
    ScrollScene s;
    EXPECT_EQ(s.view->normalizedPosition(), (Vec2{0, 0}));
    s.view->SetNormalizedPosition({0.5f, 1});
    EXPECT_EQ(s.content->ScreenRect(), (Rect{-100, -100, 600, 400}));
    EXPECT_EQ(s.view->normalizedPosition(), (Vec2{0.5f, 1}));
    s.content->sizeDelta = {150, 400};  // fits across: that axis reads 0 and does not move
    s.view->SetNormalizedPosition({1, 0});
    EXPECT_EQ(s.view->normalizedPosition(), (Vec2{0, 0}));
}

// Dragging moves the content with the pointer on the enabled axes and stops at its edges; a drag that
// starts on the content's own graphic still scrolls the view above it.
TEST(UiScrollView, DraggingMovesTheContentWithinItsBounds) {
    ScrollScene s;
    s.view->vertical = false;
    s.runner.PointerDown(0, {250, 250});
    s.runner.PointerMove(0, {200, 200});
    s.runner.Step();
    EXPECT_EQ(s.content->ScreenRect().x, 50);
    EXPECT_EQ(s.content->ScreenRect().y, 100);
    s.runner.PointerMove(0, {-500, 200});
    s.runner.PointerUp(0, {-500, 200});
    s.runner.Step();
    EXPECT_EQ(s.content->ScreenRect().x, -300);
    EXPECT_EQ(s.view->normalizedPosition(), (Vec2{1, 0}));
}

// Presses on content scrolled out of the viewport's mask miss it.
TEST(UiScrollView, ContentOutsideTheMaskTakesNoPress) {
    ScrollScene s;
    auto* item = MakeButton<Button>("item", s.content->gameObject(), {300, 0, 100, 100});
    int clicks = 0;
    item->onClick.Add([&] { ++clicks; });
    s.runner.Tap(item->gameObject(), 0);  // at (450, 150): outside the viewport
    s.runner.Step();
    EXPECT_EQ(clicks, 0);
    s.view->SetNormalizedPosition({0.5f, 0});
    s.runner.Tap(item->gameObject(), 0);
    s.runner.Step();
    EXPECT_EQ(clicks, 1);
}
