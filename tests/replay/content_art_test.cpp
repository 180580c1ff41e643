// The art follows the content root: a copy of the content named by $GREMBLE_CONTENT_DIR gives its own
// sprite definitions to the window and to the headless runs, as it gives its levels. The copy here has
// an extra file too large for the atlas, which both refuse alone, naming the copy's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_gremble.h"

using replay_test::RunGremble;

TEST(ContentArt, AContentCopysArtFilesReachTheWindowAndTheHeadlessRuns) {
    replay_test::ScratchDir dir;
    const auto content = dir.path() / "content";
    std::filesystem::copy(GREMBLE_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::string huge = R"({"sprites": [)";
    for (int i = 0; i < 8; ++i)
        huge += std::string(i ? "," : "") + R"({"name": "huge)" + std::to_string(i) +
                R"(", "size": [1024, 1024], "shapes": [{"rect": [0, 0, 1024, 1024], "fill": "#ff00ff"}]})";
    const std::string file = dir.Write("content/art/a_huge.json", huge + "]}");
    const std::string refused = file + ": refused: its 8 sprites do not fit in the atlas";

    const struct {
        const char* name;
        std::string args;
        std::string env;
    } runs[] = {
        {"the window", "--screenshot " + (dir.path() / "shot.png").string() + " --frames 30",
         "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy"},
        {"headless from the boot", "--headless --from-boot --frames 30", ""},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const auto o = RunGremble(run.args, dir.path(), run.env + " GREMBLE_CONTENT_DIR=" + content.string());
        EXPECT_EQ(o.status, 0) << o.err;
        // The window says so on stderr; a headless run in its report's log.
        const std::string said = o.err + o.out;
        EXPECT_NE(said.find(refused), std::string::npos) << said.substr(0, 2000);
        EXPECT_EQ(said.find("no sprite named"), std::string::npos) << "the game's own sprites are all there";
    }
}
