// Level 1's ground as the player sees it, through the real command line: the pieces it is built of
// meet with no line of another colour between them, standing still and while the view follows a walk.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "pixel_probe.h"
#include "tests/support/run_gremble.h"

using replay_test::RunGremble;
using testing_support::PixelAt;

namespace {

bool Close(engine::Color a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Columns where, over at least `minRows` rows, a pixel stands out from the ground colour that both its
// neighbours two pixels away show: a line one or two pixels wide through a flat fill. The number of
// such rows for each.
std::map<int, int> SeamColumns(const engine::art::Image& img, int minRows) {
    const engine::Color ground[] = {{194 / 255.0f, 124 / 255.0f, 67 / 255.0f, 1}, {92 / 255.0f, 207 / 255.0f, 74 / 255.0f, 1}};
    std::map<int, int> rows;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 2; x + 2 < img.width; ++x) {
            const engine::Color left = PixelAt(img, x - 2, y), right = PixelAt(img, x + 2, y);
            for (const engine::Color& g : ground)
                if (Close(left, g, 0.01f) && Close(right, g, 0.01f) && !Close(PixelAt(img, x, y), g, 0.02f)) ++rows[x];
        }
    }
    std::erase_if(rows, [&](const auto& r) { return r.second < minRows; });
    return rows;
}

}  // namespace

TEST(GroundSeams, Level1GroundPiecesMeetWithoutALine) {
    replay_test::ScratchDir dir;
    const std::string script = dir.Write("walk.txt", "1 right down\n");
    const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy";
    const struct {
        const char* inputs;
        int frames;
    } table[] = {{"", 30}, {"walk", 45}, {"walk", 60}, {"walk", 75}};
    for (const auto& row : table) {
        const std::string name = std::string(row.inputs) + std::to_string(row.frames);
        const std::string png = (dir.path() / (name + ".png")).string();
        const std::string inputs = *row.inputs ? " --inputs " + script : "";
        const auto o = RunGremble("--screenshot " + png + " --level 1" + inputs + " --frames " + std::to_string(row.frames) +
                                      " --data-dir " + (dir.path() / name).string(),
                                  dir.path(), env);
        ASSERT_EQ(o.status, 0) << o.err;
        const engine::art::Image shot = testing_support::LoadPng(png);
        ASSERT_EQ(shot.width, 540) << name;
        for (const auto& [x, count] : SeamColumns(shot, 12))
            ADD_FAILURE() << name << ": a line through the ground at x = " << x << " over " << count << " rows";
    }
}
