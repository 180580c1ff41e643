// SetNativeSize: the rectangle takes the sprite's pixel size, with anchors collapsed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/headless_runner.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;

// The native size is the pixel size times the canvas's reference pixels per unit, divided by the
// sprite's. For the denser sprite, 64 * 100 / 200 = 32 wide and 32 * 100 / 200 = 16 high.
TEST(UiImage, SetNativeSizeTakesTheSpritePixelSize) {
    struct Case {
        const char* name;
        float spritePpu;
        float referencePpu;
        Vec2 expected;
    };
    const Case cases[] = {
        {"same pixels per unit", 100, 100, {64, 32}},
        {"sprite twice as dense", 200, 100, {32, 16}},
        {"canvas twice as dense", 100, 200, {128, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner;
        Canvas* canvas = MakeCanvas();
        // The canvas's side of the ratio comes from its scaler, so it has to be set before
        // SetNativeSize is called.
        canvas->gameObject().AddComponent<CanvasScaler>()->referencePixelsPerUnit = c.referencePpu;
        Image* image = MakeImage("image", canvas->gameObject(), {0, 0, 10, 10});
        RectTransform* rt = image->rectTransform();
        rt->anchorMin = {0.25f, 0.5f};
        rt->anchorMax = {0.75f, 1};  // stretched: SetNativeSize must make the size absolute
        image->sprite = std::make_shared<Sprite>();
        image->sprite->pixelSize = {64, 32};
        image->sprite->pixelsPerUnit = c.spritePpu;
        image->SetNativeSize();
        EXPECT_EQ(rt->sizeDelta, c.expected);
        // anchorMax collapses onto anchorMin, not the other way round. Once they coincide,
        // sizeDelta is the size itself and no longer a difference from the stretched span.
        EXPECT_EQ(rt->anchorMax, (Vec2{0.25f, 0.5f}));
    }
}

// With no sprite there is no size to take, so even the anchors must stay as they are: anchorMax
// keeps its stretch to (1, 1).
TEST(UiImage, SetNativeSizeWithoutASpriteChangesNothing) {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("image", canvas->gameObject(), {0, 0, 10, 20});
    image->rectTransform()->anchorMax = {1, 1};
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta, (Vec2{10, 20}));
    EXPECT_EQ(image->rectTransform()->anchorMax, (Vec2{1, 1}));
}
