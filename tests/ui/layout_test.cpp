// Anchored layout at two screen sizes, the scaler's width/height blend, and local scale.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

}  // namespace

// A bar stretched along the top with margins, a corner button with an off-centre pivot, and a child
// stretched inside the bar: the same content on a phone and on a tall phone.
TEST(UiLayout, AnchoredRectanglesFollowTheScreenSize) {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    SceneObject* bar = CreateObject("bar", &canvas->gameObject());
    auto* barRt = bar->AddComponent<RectTransform>();
    barRt->anchorMin = {0, 1};
    barRt->anchorMax = {1, 1};
    barRt->pivot = {0.5f, 1};
    barRt->anchoredPosition = {0, -10};
    barRt->sizeDelta = {-40, 100};  // 20 in from each side, 100 high, 10 below the top

    SceneObject* corner = CreateObject("corner", &canvas->gameObject());
    auto* cornerRt = corner->AddComponent<RectTransform>();
    cornerRt->anchorMin = cornerRt->anchorMax = {1, 0};
    cornerRt->pivot = {1, 0};
    cornerRt->anchoredPosition = {-30, 50};
    cornerRt->sizeDelta = {80, 60};

    SceneObject* fill = CreateObject("fill", bar);
    auto* fillRt = fill->AddComponent<RectTransform>();
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {0.5f, 1};
    fillRt->sizeDelta = {0, -20};

    struct Case {
        Vec2 screen;
        Rect bar, corner, fill;
    };
    const Case cases[] = {
        {{540, 960}, {20, 850, 500, 100}, {430, 50, 80, 60}, {20, 860, 250, 80}},
        {{1080, 2400}, {20, 2290, 1040, 100}, {970, 50, 80, 60}, {20, 2300, 520, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        ExpectRect(c.bar, barRt->Frame(c.screen).ScreenRect());
        ExpectRect(c.corner, cornerRt->Frame(c.screen).ScreenRect());
        ExpectRect(c.fill, fillRt->Frame(c.screen).ScreenRect());
        Application::SetScreen(int(c.screen.x), int(c.screen.y), 160);
        ExpectRect(c.fill, fillRt->ScreenRect());
        Vec2 corners[4];
        cornerRt->GetScreenCorners(corners);
        EXPECT_EQ(corners[0], (Vec2{c.corner.x, c.corner.y}));
        EXPECT_EQ(corners[2], (Vec2{c.corner.x + c.corner.width, c.corner.y + c.corner.height}));
    }
}

TEST(UiLayout, ScalerBlendsBetweenMatchingWidthAndHeight) {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    auto* box = canvas->gameObject().AddComponent<RectTransform>();  // driven by the canvas: ignored
    box->sizeDelta = {1, 1};
    SceneObject* o = CreateObject("box", &canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();  // 100 x 100 at the centre
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    };
    const Case cases[] = {
        {{1080, 2400}, 0, 1.0f},    {{1080, 2400}, 1, 1.25f},
        {{540, 1920}, 0, 0.5f},     {{540, 1920}, 1, 1.0f},
        {{2048, 2732}, 0, 2048.0f / 1080}, {{2048, 2732}, 1, 2732.0f / 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(c.factor, canvas->ScaleFor(c.screen), 1e-5f);
        const float side = 100 * c.factor;
        ExpectRect({c.screen.x / 2 - side / 2, c.screen.y / 2 - side / 2, side, side}, rt->Frame(c.screen).ScreenRect());
    }
    scaler->matchWidthOrHeight = 0.5f;  // half way on a log scale: the geometric mean
    EXPECT_NEAR(std::sqrt(0.5f * 1.0f), canvas->ScaleFor({540, 1920}), 1e-5f);
}

// The cutout's circle grows by scale: the rectangle scales about its pivot and carries its children.
TEST(UiLayout, LocalScaleGrowsTheRectangleAboutItsPivot) {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    SceneObject* circle = CreateObject("circle", &canvas->gameObject());
    auto* rt = circle->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    SceneObject* dot = MakeElement("dot", *circle, {10, 10, 20, 20});
    dot->GetComponent<RectTransform>()->anchorMin = dot->GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    circle->transform().SetLocalScale({3, 3, 1});
    ExpectRect({120, 330, 300, 300}, rt->ScreenRect());
    ExpectRect({300, 510, 60, 60}, dot->GetComponent<RectTransform>()->ScreenRect());
}
