// The gallery's overview of a level: an offscreen 1920 × 540 picture of the whole level, with no
// buttons or top bar over it, that stays framed while the level plays (the level's camera shake puts
// the camera back where the level placed it every frame unless the overview stops it).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/replay/host_scene.h"
#include "app/replay/png_file.h"
#include "app/replay/window_play.h"
#include "tests/support/run_gremble.h"

namespace {

bool GoalYellow(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 90; }
// The outline colour of the top bar's and the hold buttons' faces.
bool ButtonOutline(const unsigned char* p) { return p[0] < 70 && p[1] < 70 && p[2] < 90; }

}  // namespace

TEST(Overview, FramesTheWholeLevelWithoutTheControlsWhileItPlays) {
    replay_test::ScratchDir scratch;
    const std::string shot = (scratch.path() / "overview.png").string();
    Replay::WindowOptions options;
    options.overview = true;
    options.screenshot = shot;
    options.frames = 30;  // long after the first frame's framing
    const Replay::WindowPlay play = Replay::PlayInWindow(Replay::ParseLevel("1"), options);
    ASSERT_TRUE(play.report) << play.error;
    engine::art::Image image;
    ASSERT_TRUE(Replay::ReadPng(shot, image));
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 540);

    int goal = 0, outline = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
            goal += GoalYellow(p);
            // The level's own dark pixels are its characters' eyes; the controls sit in the corners.
            const bool corner = (y < 110 || y > image.height - 100) && (x < 400 || x > image.width - 400);
            outline += corner && ButtonOutline(p);
        }
    EXPECT_GT(goal, 20) << "the goal at the level's far end is in view";
    EXPECT_EQ(outline, 0) << "no buttons or top bar over the level";
}
