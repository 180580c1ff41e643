// Screenshots of a level and of the boot through the real binary, offscreen: they play on a copy of
// the saves they are given (or a new game) and leave every preferences file as it was; a level that ends before the
// frame asked for is pictured at its last frame, and the run says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"

using replay_test::RunGremble;

namespace {

// No display, no sound card: the picture is rendered offscreen.
constexpr const char* kOffscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy";

// The width in a PNG's header, 0 for a file that is not a PNG.
int PngWidth(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return 0;
    const auto b = [&](std::size_t i) { return int(static_cast<unsigned char>(bytes[i])); };
    return b(16) << 24 | b(17) << 16 | b(18) << 8 | b(19);
}

}  // namespace

TEST(ScreenshotRun, PlaysOnACopyOfTheSavesAndLeavesEveryPreferencesFileAsItWas) {
    // Level 1 walked into its spikes (a death at frame 87), pictured well after: the death is counted
    // on the copy (the report's death counter) and nowhere else, with --data-dir and without it (the
    // player's own store, here $GREMBLE_DATA_DIR).
    replay_test::ScratchDir dir;
    const std::string saved = R"({"#level": 1, "#die": 2, "#new_game": 1})";
    const std::string given = dir.Write("given/preferences.json", saved);
    const std::string player = dir.Write("player/preferences.json", saved);
    const std::string walk = dir.Write("walk.txt", "1 right down\n");
    const struct {
        std::string dataDir;
        int deathCounter;  // after the death, in the report
    } cases[] = {{(dir.path() / "given").string(), 1}, {"", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataDir.empty() ? "no --data-dir" : "--data-dir");
        const auto report = dir.path() / "report.json";
        const auto o = RunGremble("--screenshot " + (dir.path() / "shot.png").string() + " --level 1 --inputs " + walk +
                                      " --frames 120 --report " + report.string() +
                                      (c.dataDir.empty() ? "" : " --data-dir " + c.dataDir),
                                  dir.path(),
                                  std::string(kOffscreen) + " GREMBLE_DATA_DIR=" + (dir.path() / "player").string());
        ASSERT_EQ(o.status, 1) << "the report's death: " << o.err;
        const auto j = nlohmann::json::parse(replay_test::ReadFile(report));
        EXPECT_EQ(j["result"], "death");
        EXPECT_EQ(j["deathCounter"], c.deathCounter) << "a copy of the given saves, or a new game's 3";
        EXPECT_EQ(replay_test::ReadFile(given), saved);
        EXPECT_EQ(replay_test::ReadFile(player), saved);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "given"), {}), 1)
            << "nothing else is written there (the service log goes with the copy)";
    }
}

TEST(ScreenshotRun, OfTheBootLeavesThePreferencesAsTheyWere) {
    // A stored level outside the game: the boot's hand-off at 10 s (600 frames) repairs it and saves.
    replay_test::ScratchDir dir;
    const std::string saved = R"({"#level": 25, "#die": 3, "#new_game": 1})";
    const std::string given = dir.Write("given/preferences.json", saved);
    const std::string player = dir.Write("player/preferences.json", saved);
    for (const std::string& dataDir : {" --data-dir " + (dir.path() / "given").string(), std::string()}) {
        SCOPED_TRACE(dataDir.empty() ? "no --data-dir" : "--data-dir");
        const auto o = RunGremble("--screenshot " + (dir.path() / "boot.png").string() + " --frames 700" + dataDir,
                                  dir.path(),
                                  std::string(kOffscreen) + " GREMBLE_DATA_DIR=" + (dir.path() / "player").string());
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(PngWidth(replay_test::ReadFile(dir.path() / "boot.png")), 540);
        EXPECT_EQ(replay_test::ReadFile(given), saved);
        EXPECT_EQ(replay_test::ReadFile(player), saved);
    }
}

TEST(ScreenshotRun, ALevelThatEndsBeforeTheFrameIsPicturedAtItsLastFrame) {
    // The window closes 1 s after the finish: level 1's solution wins at 512, a walk dies at 43.
    replay_test::ScratchDir dir;
    const struct {
        std::string script;
        int frames;
        const char* ended;
    } cases[] = {{replay_test::kSolutions + "Level/Level_1.txt", 700, "frame 571, before frame 700"},
                 {dir.Write("walk.txt", "1 right down\n"), 400, "frame 103, before frame 400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto png = dir.path() / "shot.png";
        std::filesystem::remove(png);
        const auto o = RunGremble("--screenshot " + png.string() + " --level 1 --inputs " + c.script + " --frames " +
                                      std::to_string(c.frames),
                                  dir.path(), kOffscreen);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(PngWidth(replay_test::ReadFile(png)), 540) << "the last frame is written";
        EXPECT_NE(o.err.find(std::string("the game ended at ") + c.ended), std::string::npos) << o.err;
    }
}
