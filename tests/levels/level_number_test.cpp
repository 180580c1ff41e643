// Levels 10 and 18 show no level label: their number stands in the level instead, and the player
// must read it there at the start. The start of each is drawn in the portrait window (the narrowest
// view the game has) and both digits must stand in the picture, below the top bar, side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/png_file.h"
#include "tests/support/run_gremble.h"

namespace {

// The digits' orange, as drawn.
bool DigitOrange(const std::uint8_t* p) { return p[0] > 190 && p[1] > 70 && p[1] < 140 && p[2] < 100; }

// The widths of the runs of picture columns with orange in rows [top, bottom); a gap narrower than
// `gap` columns (a digit's own dark outline) does not end a run.
std::vector<int> OrangeColumnRuns(const engine::art::Image& picture, int top, int bottom, int gap) {
    std::vector<int> runs;
    int start = -1, last = -1;
    for (int x = 0; x < picture.width; ++x) {
        bool orange = false;
        for (int y = top; y < bottom && !orange; ++y) orange = DigitOrange(picture.at(x, y));
        if (!orange) continue;
        if (start >= 0 && x - last > gap) {
            runs.push_back(last - start + 1);
            start = -1;
        }
        if (start < 0) start = x;
        last = x;
    }
    if (start >= 0) runs.push_back(last - start + 1);
    return runs;
}

}  // namespace

TEST(LevelNumber, BothDigitsStandInTheStartViewBelowTheTopBar) {
    replay_test::ScratchDir scratch;
    for (const int level : {10, 18}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto png = scratch.path() / ("level_" + std::to_string(level) + ".png");
        const auto o = replay_test::RunGremble(
            "--screenshot " + png.string() + " --level " + std::to_string(level) + " --frames 3", scratch.path());
        ASSERT_EQ(o.status, 0) << o.err;
        engine::art::Image picture;
        ASSERT_TRUE(Replay::ReadPng(png.string(), picture));
        // Below the top bar's buttons (the top tenth) and above the ground the character stands on.
        const auto runs = OrangeColumnRuns(picture, picture.height / 10, picture.height / 2, picture.width / 45);
        int digits = 0;
        for (int width : runs) digits += width >= picture.width / 20;
        std::string widths;
        for (int width : runs) widths += " " + std::to_string(width);
        EXPECT_EQ(digits, 2) << "orange column runs:" << widths << " in " << picture.width << " px";
    }
}
