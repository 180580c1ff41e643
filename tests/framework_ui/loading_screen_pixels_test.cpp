// The shipped loading screen drawn by the desktop renderer: at 30% the bar's handle fills the left 30%
// of its track and the label reads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/scene/scene_manager.h"
#include "framework/ui/loading/loading_scene_controller.h"
#include "tests/desktop/offscreen_session.h"
#include "tests/desktop/pixel_probe.h"

using GameEngine::Core::Loading::LoadingSceneController;
using testing_support::Near;

TEST(LoadingScreenPixels, TheBarShowsTheProgress) {
    engine::desktop::DesktopSession session;
    ASSERT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    engine::SceneManager::Register("Target", [](engine::Scene&) {});
    LoadingSceneController::LoadSceneDefaultProgress("Target", 0.3f, false);
    for (int i = 0; i < 5; ++i) session.Frame(0.02f);
    engine::art::Image img;
    session.Capture(img);
    engine::desktop::WritePng((std::filesystem::temp_directory_path() / "gremble_loading_screen.png").string(), img);
    ASSERT_NE(LoadingSceneController::LoadingScene.get().Get(), nullptr);
    EXPECT_EQ(LoadingSceneController::LoadingScene->txtProgress->text, "30%");
    // The bar: 820 × 56 canvas units at 30% of the height, half a pixel a unit on 540 × 960.
    const int y = int(960 * 0.3f), left = 270 - 205;
    const engine::Color handle{1, 0.835f, 0.29f, 1}, track{0.1f, 0.08f, 0.18f, 1}, background{0.16f, 0.14f, 0.3f, 1};
    EXPECT_TRUE(Near(img, left + 10, y, handle));
    EXPECT_TRUE(Near(img, left + 110, y, handle));
    EXPECT_TRUE(Near(img, left + 140, y, track));
    EXPECT_TRUE(Near(img, left + 400, y, track));
    EXPECT_TRUE(Near(img, 20, 20, background));
    int bright = 0;  // the label's white glyphs just above the bar
    for (int py = y + 40; py < y + 75; ++py)
        for (int px = 200; px < 340; ++px)
            if (testing_support::PixelAt(img, px, py).r > 0.9f && testing_support::PixelAt(img, px, py).b > 0.9f) ++bright;
    EXPECT_GT(bright, 100);
}
