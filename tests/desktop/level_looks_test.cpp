// The levels' looks as the player sees them, through the real command line: one level of each look at
// its start wears that look's sky, ground and level number, none of the meadow's scenery is left on a
// level of another look, and the character is drawn as in every other look.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "pixel_probe.h"
#include "tests/support/run_gremble.h"

namespace level_looks_test {

using engine::Color;
using testing_support::PixelAt;

constexpr Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1};
}

bool Close(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of `colour` in rows [top, bottom) counted from the top of the picture, over its whole width.
int CountIn(const engine::art::Image& img, int top, int bottom, Color colour, float tolerance = 0.02f) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width; ++x) n += Close(PixelAt(img, x, img.height - 1 - y), colour, tolerance);
    return n;
}

// The meadow's grass, dirt and near hills: scenery that no other look may show.
constexpr Color kMeadowScenery[] = {Hex(0x5ccf4a), Hex(0xc27c43), Hex(0x7cc77f)};

}  // namespace level_looks_test

using level_looks_test::Color;
using level_looks_test::CountIn;
using level_looks_test::Hex;
using level_looks_test::kMeadowScenery;
using replay_test::RunGremble;

TEST(LevelLooks, EachLookDressesItsLevelAndKeepsTheCharacter) {
    replay_test::ScratchDir dir;
    const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy";
    // In the 540 × 960 portrait picture at the start, the sky fills rows 300–500 and the ground's fill
    // rows 740–800 (above the hold buttons); the level number stands in rows 30–80.
    const struct {
        int level;
        const char* look;
        Color sky, ground, label;
        bool meadow;
    } table[] = {
        {3, "meadow", Hex(0x7dc7f2), Hex(0xc27c43), Hex(0x2a2340), true},
        {8, "dusk", Hex(0x5b5f97), Hex(0x8a5a3c), Hex(0xf4f0ff), false},
        {13, "cave", Hex(0x1f1929), Hex(0x5a5268), Hex(0xf4f0ff), false},
        {17, "castle", Hex(0xb9d3ea), Hex(0xa89f8e), Hex(0x2a2340), false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.look);
        const std::string name = "level" + std::to_string(row.level);
        const std::string png = (dir.path() / (name + ".png")).string();
        const auto o = RunGremble("--screenshot " + png + " --level " + std::to_string(row.level) +
                                      " --frames 30 --data-dir " + (dir.path() / name).string(),
                                  dir.path(), env);
        ASSERT_EQ(o.status, 0) << o.err;
        const engine::art::Image shot = testing_support::LoadPng(png);
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);
        const int band = shot.width * 60;
        EXPECT_GT(CountIn(shot, 300, 500, row.sky), shot.width * 200 * 3 / 4) << "the sky";
        EXPECT_GT(CountIn(shot, 740, 800, row.ground), band / 3) << "the ground's fill";
        EXPECT_GT(CountIn(shot, 30, 80, row.label, 0.06f), 500) << "the level number";
        EXPECT_GT(CountIn(shot, 0, shot.height, testing_support::kCharacterBody, 0.03f), 1500) << "the character";
        if (row.meadow) continue;
        for (const Color& c : kMeadowScenery)
            EXPECT_EQ(CountIn(shot, 0, shot.height, c, 0.01f), 0)
                << fmt::format("meadow scenery ({:.3f}, {:.3f}, {:.3f}) left in the picture", c.r, c.g, c.b);
    }
}

TEST(LevelLooks, ALevelNamingABadLookIsRefusedWithItsPath) {
    // A copy of the content where level 13 names something else than one of the looks.
    const std::string level = "content/resources/Level/Level_13.json";
    const std::string shipped = replay_test::ReadFile(GREMBLE_SOURCE_DIR "/" + level);
    const std::string named = "\"look\": \"Looks/Cave\"";
    ASSERT_NE(shipped.find(named), std::string::npos);
    const struct {
        const char* look;
        const char* error;
    } table[] = {
        {"\"Looks/Cavern\"", "couldn't load 'Looks/Cavern' (content/resources/Looks/Cavern.json: no such file)"},
        {"\"RemoteConfig/RemoteConfigData\"", "expected a Look, found a QV_RemoteConfig"},
        {"13", "expected the resource path of a Look"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.look);
        replay_test::ScratchDir dir;
        const auto content = dir.path() / "content";
        std::filesystem::copy(GREMBLE_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
        std::string text = shipped;
        text.replace(text.find(named), named.size(), std::string("\"look\": ") + row.look);
        dir.Write(level, text);
        const auto o = RunGremble("--headless --level 13 --frames 5 --data-dir " + (dir.path() / "data").string(),
                                  dir.path(), "SDL_AUDIODRIVER=dummy GREMBLE_CONTENT_DIR=" + content.string());
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find(level + ": objects[0].components[0].look: " + row.error), std::string::npos) << o.err;
    }
}
