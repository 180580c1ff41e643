// The character's tuning values as a level sets them, through the real level command on a copy of
// the shipped content: a value outside the editing range of its field refuses the level with the
// file and the JSON path (a negative jump height would otherwise turn the character's position into
// NaN and fire every trigger at once); a value on the range's edge plays.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_gremble.h"

namespace {

namespace fs = std::filesystem;
using replay_test::ReadFile;
using replay_test::RunGremble;

constexpr const char* kPlaced = R"("template": "Prefabs/Character", "position": [-2, 0.52])";

// A copy of the shipped content whose level 1 places its character with `overrides`.
class TunedLevel {
public:
    explicit TunedLevel(const std::string& overrides) {
        fs::copy(GREMBLE_SOURCE_DIR "/content", content(), fs::copy_options::recursive);
        const fs::path level = content() / "resources/Level/Level_1.json";
        std::string text = ReadFile(level);
        const auto at = text.find(kPlaced);
        EXPECT_NE(at, std::string::npos) << "level 1 no longer places its character as expected";
        if (at != std::string::npos)
            text.insert(at + std::string(kPlaced).size(), R"(, "overrides": {"@character/)" + overrides + "}");
        dir_.Write("content/resources/Level/Level_1.json", text);
    }
    replay_test::Outcome Play() const {
        return RunGremble("--headless --level 1 --frames 120 --data-dir " + dir_.path().string(), dir_.path(),
                          "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy GREMBLE_CONTENT_DIR=" + content().string());
    }

private:
    fs::path content() const { return dir_.path() / "content"; }
    replay_test::ScratchDir dir_;
};

}  // namespace

TEST(TuningRanges, AValueOutsideItsFieldsRangeRefusesTheLevelNamingTheFileAndPath) {
    struct Case {
        const char* overrides;
        const char* where;  // after "Level_1.json: objects[4].overrides."
        const char* expected;
    };
    const Case cases[] = {
        {R"(Core.Jump": {"jumpHeight": -1})", "@character/Core.Jump.jumpHeight", "expected a number from 0 to 50"},
        {R"(Core.Jump": {"downwardMovementMultiplier": 50.5})", "@character/Core.Jump.downwardMovementMultiplier",
         "expected a number from 0 to 50"},
        {R"(Core.Jump": {"maxAirJumps": 6})", "@character/Core.Jump.maxAirJumps", "expected an integer from 0 to 5"},
        {R"(Core.Jump": {"coyoteTime": 1.5})", "@character/Core.Jump.coyoteTime", "expected a number from 0 to 1"},
        {R"(Core.Move": {"maxSpeed": -4})", "@character/Core.Move.maxSpeed", "expected a number from 0 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overrides);
        const auto o = TunedLevel(c.overrides).Play();
        EXPECT_EQ(o.status, 3) << o.out << o.err;
        EXPECT_NE(o.err.find(std::string("content/resources/Level/Level_1.json: objects[4].overrides.") + c.where +
                             ": " + c.expected),
                  std::string::npos)
            << o.err;
        EXPECT_TRUE(o.out.empty()) << "nothing ran: " << o.out;
    }
}

TEST(TuningRanges, ValuesOnTheEdgesOfTheRangesPlay) {
    const auto o = TunedLevel(R"(Core.Jump": {"jumpHeight": 50, "maxAirJumps": 5, "coyoteTime": 0}, )"
                              R"("@character/Core.Move": {"maxSpeed": 100})")
                       .Play();
    EXPECT_EQ(o.status, 2) << "played its 120 frames without a finish\n" << o.err;
    EXPECT_NE(o.out.find("\"result\": \"none\""), std::string::npos) << o.out;
}
