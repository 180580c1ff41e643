// The plain window as a player launches it from a terminal: what the terminal gets (warnings and
// errors only, every line with --verbose) and where --data-dir puts the saves.
//
// Skipped when Xvfb or xdotool is not installed.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/desktop/game_window.h"

namespace window_launch {

using namespace game_window;

std::vector<std::string> LinesOf(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// The lobby with its display banner: the SDKs have started, remote values came and the ads loaded.
bool LobbyWithBanner(const Seen& s) { return InTheLobby(s) && Shown(s, "Test banner 256").has_value(); }

struct TerminalCase {
    const char* name;
    bool verbose;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class Terminal : public GameWindow, public testing::WithParamInterface<TerminalCase> {};

TEST_P(Terminal, GetsProblemsOnlyUnlessVerbose) {
    const fs::path output = scratch_ / "terminal.txt";
    std::vector<std::string> extra;
    if (GetParam().verbose) extra.push_back("--verbose");
    ASSERT_NO_FATAL_FAILURE(Launch("profile.json", "{}", extra, output));
    Seen lobby;
    ASSERT_TRUE(Until("the lobby with its banner", LobbyWithBanner, lobby));
    Stop(game_);
    game_ = 0;

    int sdkLines = 0;
    std::vector<std::string> chatter;  // lines that are no problem
    for (const std::string& line : LinesOf(output)) {
        if (line.find("Quorvane SDK: ") != std::string::npos) ++sdkLines;
        EXPECT_FALSE(StartsWith(line, "warning: ") && line.find("App open ad loaded") != std::string::npos)
            << "an ordinary ad load is not a warning: " << line;
        const bool problem = StartsWith(line, "warning: ") || StartsWith(line, "error: ") || StartsWith(line, "exception: ");
        if (!problem) chatter.push_back(line);
    }
    EXPECT_TRUE(GetParam().verbose || chatter.empty())
        << chatter.size() << " lines printed without --verbose, the first: " << chatter.front();
    EXPECT_EQ(sdkLines > 20, GetParam().verbose) << sdkLines << " lines of the SDKs";
    // The SDK log keeps every call and event, quiet terminal or not.
    EXPECT_GT(LinesOf(scratch_ / "data" / "gremble-trap" / "services.jsonl").size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Launches, Terminal,
                         testing::Values(TerminalCase{"Plain", false}, TerminalCase{"Verbose", true}),
                         [](const testing::TestParamInfo<TerminalCase>& i) { return std::string(i.param.name); });

TEST_F(GameWindow, DataDirKeepsTheSavesAndTheSdkLogThereNotInThePlayersOwn) {
    const fs::path mine = scratch_ / "try-out";
    ASSERT_NO_FATAL_FAILURE(Launch("no-fill.json", "{}", {"--data-dir", mine.string()}));
    Seen lobby;
    ASSERT_TRUE(Until("the lobby", InTheLobby, lobby));
    Stop(game_);  // SIGTERM: the game saves as it closes
    game_ = 0;
    EXPECT_TRUE(fs::exists(mine / "preferences.json"));
    EXPECT_TRUE(fs::exists(mine / "services.jsonl"));
    const fs::path own = scratch_ / "data" / "gremble-trap";
    EXPECT_FALSE(fs::exists(own / "preferences.json"));
    EXPECT_FALSE(fs::exists(own / "services.jsonl"));
}

}  // namespace window_launch
