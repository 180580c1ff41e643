// Camera: which camera is main, and the screen/world mapping at the default portrait screen.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabled) {
    HeadlessRunner runner;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = CreateObject("a")->AddComponent<Camera>();
    auto* tagged = CreateObject("b");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // Deactivating the object is enough to rule its camera out, tag or not.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Destroy(&first->gameObject());
    // A frame is stepped so that the destruction has been carried out before main is asked for
    // again. The tagged camera is still inactive, so none is left.
    runner.Step(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ScreenAndWorldMapBothWaysAroundTheCameraPosition) {
    HeadlessRunner runner;  // 540 × 960
    auto* cam = CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->transform().SetPosition({10, 2, -10});
    // orthographicSize is half the view's height: 16 units over 960 pixels is 60 pixels a unit,
    // and 540 / 60 makes it 9 wide. The lower left corner is then (10 - 4.5, 2 - 8) = (5.5, -6).
    EXPECT_EQ(cam->WorldToScreen({10, 2}), (Vec2{270, 480}));
    EXPECT_EQ(cam->ScreenToWorld({0, 0}), (Vec2{5.5f, -6}));
    const Vec2 w = cam->ScreenToWorld({123, 777});
    const Vec2 back = cam->WorldToScreen(w);
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 777, 1e-3);
    EXPECT_EQ(cam->WorldView(), (Rect{5.5f, -6, 9, 16}));
}
