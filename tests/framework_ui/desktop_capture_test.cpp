// ScreenshotCapture in the desktop renderer: the crop of the drawn frame is the frame's own pixels,
// rows counted from the bottom as screen coordinates are.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_setup.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/render/camera.h"
#include "framework/ui/guis/screenshot_capture.h"
#include "tests/desktop/offscreen_session.h"
#include "tests/desktop/pixel_probe.h"
#include "tests/support/content_setup.h"

using GameEngine::Core::GUIs::ScreenshotCapture;

// Draws one real frame through an offscreen session, then compares the captured texture pixel by
// pixel with the whole frame read back from the renderer, so the crop's offset, size and row order
// are checked together.
TEST(DesktopCapture, TheCropIsThatPartOfTheDrawnFrame) {
    engine::desktop::DesktopSession session;
    ASSERT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    ASSERT_NE(testing_support::InstantiateTemplate("TestLevel/Combined"), nullptr);
    engine::SceneObject* cam = engine::CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({-8, 1, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto* capture = engine::CreateObject("ScreenshotCapture")->AddComponent<ScreenshotCapture>();
    capture->size = {1.5f, 1};
    // Measured from the middle of the view, not from the world origin: the camera stands at (-8,
    // 1), yet the expected crop below is centred on the screen's own centre column.
    capture->position = {0, -0.25f};  // the character and the ground under it
    // One frame runs before the scale is read: 960 pixels over the 10 units a size-5 camera shows
    // give 96 per unit.
    session.Frame(0.02f);
    ASSERT_EQ(capture->pixelEachCell, 96.0f);

    std::shared_ptr<engine::Texture2D> shot;
    capture->Shoot([&](std::shared_ptr<engine::Texture2D> t) { shot = std::move(t); });
    session.Frame(0.02f);
    engine::art::Image frame;
    session.Capture(frame);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width, 144);
    ASSERT_EQ(shot->height, 96);
    // The 144 × 96 crop is centred at (270, 480 - 0.25 × 96) = (270, 456), so its lower-left
    // corner is (198, 408).
    const int x0 = 270 - 72, y0 = 480 - 24 - 48;
    int differing = 0, colours = 0;
    engine::Color first = shot->GetPixel(0, 0);
    for (int i = 0; i < shot->height; ++i)
        for (int j = 0; j < shot->width; ++j) {
            const engine::Color want = testing_support::PixelAt(frame, x0 + j, y0 + i);
            const engine::Color got = shot->GetPixel(j, i);
            if (std::abs(got.r - want.r) > 0.02f || std::abs(got.g - want.g) > 0.02f || std::abs(got.b - want.b) > 0.02f)
                ++differing;
            // Counts pixels unlike the corner one, so a blank frame that matches a blank crop
            // cannot pass.
            if (got != first) ++colours;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colours, 1000) << "the crop shows more than one colour: the character on the ground";
}
