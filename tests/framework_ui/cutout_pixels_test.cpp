// The shipped cutout transition drawn by the desktop renderer (offscreen, real GL with a stencil
// buffer) over the combined test level: half closed, the level shows through a round hole and the
// cover is everywhere else, corners of the hole's square included; closed, the cover is everywhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/render/camera.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "tests/desktop/offscreen_session.h"
#include "tests/desktop/pixel_probe.h"
#include "tests/support/content_setup.h"

using GameEngine::Core::Loading::CutoutMaskLoadingScene;
using testing_support::Near;
using testing_support::PixelAt;

namespace {

constexpr engine::Color kCover{0.06f, 0.05f, 0.12f, 1};
constexpr engine::Color kBody{1.0f, 0x5d / 255.0f, 0x8f / 255.0f, 1};

// The screen centre is the hole's centre; on the 540 × 960 window one canvas unit is half a pixel.
constexpr int kCx = 270, kCy = 480;

class CutoutPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
        ASSERT_EQ(session.window().stencilBits(), 8);
        GameSetup::Prepare();
        engine::art::UseArtLibrary(session.art());
        ASSERT_NE(testing_support::InstantiateTemplate("TestLevel/Combined"), nullptr);
        engine::SceneObject* cam = engine::CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({-7, 1.5f, -10});  // the character a little left of the centre
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;
        ASSERT_NE(testing_support::InstantiateTemplate("UI/CutoutMaskLoadingScene"), nullptr);
        Frames(30);  // the character settles on the ground
        session.Capture(level);
        Keep(level, "gremble_cutout_open.png");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session.Frame(0.02f);
    }
    // Kept next to the other test pictures, for a look.
    void Keep(const engine::art::Image& img, const char* name) {
        engine::desktop::WritePng((std::filesystem::temp_directory_path() / name).string(), img);
    }
    // The level as it is drawn without the overlay, at the same pixel.
    ::testing::AssertionResult ShowsLevel(const engine::art::Image& img, int x, int y) {
        return Near(img, x, y, PixelAt(level, x, y));
    }

    engine::desktop::DesktopSession session;
    engine::art::Image level;
};

}  // namespace

TEST_F(CutoutPixels, HalfClosedTheLevelShowsThroughARoundStencilHole) {
    CutoutMaskLoadingScene::Instance()->ZoomIn({0, 0});
    Frames(38);  // 0.76 s into "Load_1": a hole about 650 canvas units (325 pixels) across
    engine::art::Image img;
    session.Capture(img);
    Keep(img, "gremble_cutout_half_closed.png");
    EXPECT_TRUE(ShowsLevel(img, kCx, kCy)) << "the hole's centre";
    EXPECT_TRUE(ShowsLevel(img, kCx, kCy + 120)) << "inside the hole, above";
    EXPECT_TRUE(Near(img, 152, 450, kBody)) << "the character, inside the hole on the left";
    EXPECT_TRUE(ShowsLevel(img, kCx, 350)) << "the ground, inside the hole below";
    EXPECT_TRUE(Near(img, kCx, kCy + 220, kCover)) << "above the hole";
    EXPECT_TRUE(Near(img, kCx + 140, kCy + 140, kCover)) << "inside the hole's square, outside its circle";
    EXPECT_TRUE(Near(img, 10, 10, kCover));
    EXPECT_TRUE(Near(img, 530, 950, kCover));
}

TEST_F(CutoutPixels, ClosedTheCoverIsEverywhere) {
    CutoutMaskLoadingScene::Instance()->ZoomIn({0, 0});
    Frames(51);
    engine::art::Image img;
    session.Capture(img);
    Keep(img, "gremble_cutout_closed.png");
    for (const auto& [x, y] : {std::pair{kCx, kCy}, {kCx + 140, kCy + 140}, {10, 10}, {530, 950}, {270, 40}})
        EXPECT_TRUE(Near(img, x, y, kCover)) << x << ", " << y;
}
