// The death burst as the player sees it: level 1 through the real command line, walked into its
// spikes, a few frames after the death and just before it.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pixel_probe.h"
#include "tests/support/run_gremble.h"

using replay_test::RunGremble;
using testing_support::PixelAt;

namespace {

// The burst's red-to-gold over the sky, the hills or the grass; the level's dirt (red 0.76) and the
// character's pink (blue 0.56) are left out.
bool BurstColoured(engine::Color c) { return c.r > 0.82f && c.g > 0.25f && c.g < 0.7f && c.b < 0.45f; }

struct Spot {
    int count = 0;
    double x = 0, y = 0;
};

// Pixels of `img` matching `match` within `radius` of (cx, cy) (everywhere when radius is 0), and
// their centre.
template <class Match>
Spot Find(const engine::art::Image& img, Match match, double cx = 0, double cy = 0, double radius = 0) {
    Spot s;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (radius > 0 && std::hypot(x - cx, y - cy) > radius) continue;
            if (!match(PixelAt(img, x, y))) continue;
            ++s.count;
            s.x += x;
            s.y += y;
        }
    }
    if (s.count) s.x /= s.count, s.y /= s.count;
    return s;
}

}  // namespace

TEST(DeathBurst, ShowsAroundWhereTheCharacterDied) {
    replay_test::ScratchDir dir;
    const std::string script = dir.Write("walk.txt", "1 right down\n");
    const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy";
    const auto run = RunGremble("--headless --level 1 --inputs " + script + " --frames 600 --data-dir " +
                                    (dir.path() / "headless").string(),
                                dir.path(), env);
    ASSERT_EQ(run.status, 1) << "level 1's spikes stop a walk to the right: " << run.err;
    const auto report = nlohmann::json::parse(run.out);
    ASSERT_EQ(report["result"], "death");
    const int died = report["finish"]["frame"];

    auto shot = [&](int frames) {
        const std::string name = "shot" + std::to_string(frames);
        const std::string png = (dir.path() / (name + ".png")).string();
        const auto o = RunGremble("--screenshot " + png + " --level 1 --inputs " + script + " --frames " +
                                      std::to_string(frames) + " --data-dir " + (dir.path() / name).string(),
                                  dir.path(), env);
        EXPECT_EQ(o.status, 0) << o.err;
        return testing_support::LoadPng(png);
    };
    const engine::art::Image before = shot(died - 2), after = shot(died + 4);
    ASSERT_EQ(after.width, 540);

    auto near = [](engine::Color want) {
        return [want](engine::Color c) {
            return std::abs(c.r - want.r) < 0.04f && std::abs(c.g - want.g) < 0.04f && std::abs(c.b - want.b) < 0.04f;
        };
    };
    const auto body = near(testing_support::kCharacterBody);
    const Spot character = Find(before, body);
    ASSERT_GT(character.count, 500) << "the character just before its death";
    // The camera shakes at a death: the spikes' steel (below the clouds) shows how far the view moved.
    const auto steel = near({0xee / 255.0f, 0xf1 / 255.0f, 0xf6 / 255.0f, 1});
    const Spot spikesBefore = Find(before, steel, 270, 240, 240), spikesAfter = Find(after, steel, 270, 240, 240);
    ASSERT_GT(spikesBefore.count, 100);
    ASSERT_GT(spikesAfter.count, 100);
    const double dx = character.x + spikesAfter.x - spikesBefore.x, dy = character.y + spikesAfter.y - spikesBefore.y;

    const Spot burst = Find(after, BurstColoured, dx, dy, 120);
    EXPECT_GT(burst.count, 800) << "the burst's dots around the death point";
    EXPECT_LT(std::hypot(burst.x - dx, burst.y - dy), 15) << burst.x << ", " << burst.y << " around " << dx << ", " << dy;
    EXPECT_LT(Find(before, BurstColoured, character.x, character.y, 120).count, 40) << "the character's edges at most";
    EXPECT_EQ(Find(after, body).count, 0) << "the character is gone";
}
