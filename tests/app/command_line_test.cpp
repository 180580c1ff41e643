// The command line through the real binary: help and version, usage errors, and the files and levels
// checked before anything runs, each with its exit status and message. Runs with no display, so the
// checks that come before the window are the ones seen.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/replay/input_script.h"
#include "tests/support/run_gremble.h"

namespace {

using replay_test::RunGremble;

// Runs the program with an argument string and an environment string, then compares exit status,
// stderr and stdout. Tables of Expect rows go through Check, which holds the rules for a refused
// run; tests that expect success or need a real display error read the output themselves. One test
// calls App::ParseCommandLine directly, because field values cannot be seen from outside the
// process. Each test that starts the program has its own ScratchDir for the files and paths it
// names. This default environment removes the display variables and selects SDL's dummy audio
// driver.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";

// One refused run. The message is a fragment that may stand anywhere in stderr, so rows can leave
// out the parts that vary, such as the scratch path.
struct Expect {
    std::string args;
    int status;
    std::string message;  // in stderr
    bool usage;           // the usage follows the reason
};

// A test that needs more environment passes kNoDisplay with its additions, as the level loading
// test does; passing only the additions would let the machine's own display back in.
void Check(const Expect& e, const replay_test::ScratchDir& dir, const std::string& env = kNoDisplay) {
    SCOPED_TRACE(e.args);
    const auto o = RunGremble(e.args, dir.path(), env);
    EXPECT_EQ(o.status, e.status) << o.err;
    EXPECT_NE(o.err.find(e.message), std::string::npos) << o.err;
    // Compares both ways: a row with usage false fails if the usage text appears, just as a row
    // with true fails if it is absent.
    EXPECT_EQ(o.err.find("usage:") != std::string::npos, e.usage) << o.err;
    // Any "display" in stderr fails the row, so a case whose expected message contains that word
    // cannot use this helper.
    EXPECT_EQ(o.err.find("display"), std::string::npos) << "the reason comes before the window: " << o.err;
    EXPECT_TRUE(o.out.empty()) << "nothing runs: " << o.out;
}

}  // namespace

TEST(CommandLine, HelpAndVersionGoToStdoutAndSucceed) {
    replay_test::ScratchDir dir;
    for (const char* args : {"--help", "-h", "--version"}) {
        SCOPED_TRACE(args);
        const auto o = RunGremble(args, dir.path(), kNoDisplay);
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(o.err.empty()) << o.err;
        // args is a char pointer, so it is wrapped in std::string to compare the text and not the
        // address.
        EXPECT_NE(o.out.find(std::string(args) == "--version" ? "gremble " : "usage: gremble"), std::string::npos)
            << o.out;
    }
    const auto help = RunGremble("--help", dir.path(), kNoDisplay).out;
    // A selection of the options, not the full list: a new option is not covered until it is added
    // here.
    for (const char* option : {"--headless", "--level N|PATH", "--inputs FILE", "--record FILE", "--data-dir DIR", "--verbose"})
        EXPECT_NE(help.find(option), std::string::npos) << option << " is listed";
}

TEST(CommandLine, UsageErrorsGiveTheReasonThenTheUsage) {
    replay_test::ScratchDir dir;
    // The largest frame count is 2147483647, so 2147483648 is the first value refused for size,
    // and the 20-digit one gets the same message instead of wrapping round. "--level -2" shows
    // that a negative number is read as the option's value, while "--report --headless" shows that
    // an option name is not taken as the missing FILE. Window sides run from 64 to 8192, so 32 and
    // 99999 fail on either side of the range.
    const Expect cases[] = {
        {"--bogus", 3, "gremble: unknown option '--bogus'", true},
        {"--headless --frames abc", 3, "--frames: 'abc' is not a whole number from 0 to 2147483647", true},
        {"--headless --frames -3", 3, "'-3' is not a whole number", true},
        {"--headless --frames 10x", 3, "'10x' is not a whole number", true},
        {"--headless --frames 99999999999999999999", 3, "is not a whole number", true},
        {"--headless --frames 2147483648", 3, "is not a whole number from 0 to 2147483647", true},
        {"--headless --frames +5", 3, "'+5' is not a whole number", true},
        {"--level 0", 3, "--level: '0' is not a level number (levels count from 1)", true},
        {"--headless --level -2", 3, "'-2' is not a level number", true},
        {"--headless --headless", 3, "--headless is given twice", true},
        {"--headless --level 3 --level=4", 3, "--level is given twice", true},
        {"--headless --level", 3, "--level needs N|PATH", true},
        {"--report --headless --level 1", 3, "--report needs FILE", true},
        {"--headless=yes", 3, "--headless takes no value", true},
        {"--scene ''", 3, "--scene: needs a value that is not empty", true},
        {"--headless --level 1 --record r.txt", 3, "--record needs the window", true},
        {"--level 1 --watch --headless", 3, "--watch plays on in the window until it is closed", true},
        {"--level 1 --watch --inputs s.txt", 3, "leave out --headless, --screenshot, --record and --inputs", true},
        {"--watch", 3, "--level is missing", true},
        {"--gallery docs --headless", 3, "--gallery takes no other options", true},
        {"--level 1 --frames 10", 3, "--frames limits a headless run", true},
        {"--inputs s.txt --headless", 3, "--level is missing", true},
        {"--screenshot shot.png", 3, "--screenshot needs --frames N (N > 0)", true},
        {"--headless --screenshot shot.png --frames 2", 3, "leave out --headless", true},
        {"--demo", 3, "--demo goes with --headless", true},
        {"--level 1 --window-size 960", 3, "--window-size: '960' is not a size WxH in pixels", true},
        {"--level 1 --window-size 960x", 3, "'960x' is not a size WxH", true},
        {"--level 1 --window-size 32x540", 3, "each side from 64 to 8192", true},
        {"--level 1 --window-size 960x99999", 3, "each side from 64 to 8192", true},
        {"--level 1 --window-size -960x540", 3, "is not a size WxH", true},
        {"--headless --level 1 --window-size 960x540", 3, "--window-size sizes the window: leave out --headless",
         true},
        {"--screenshot shot.png --frames 2 --window-size 960x540", 3, "--window-size goes with a level", true},
        {"--window-size 960x540", 3, "--window-size goes with a level in the window", true},
        {"--headless --level 1 --verbose", 3, "--verbose goes with the window", true},
        {"--gallery docs --data-dir d", 3, "--gallery takes no other options", true},
    };
    for (const Expect& e : cases) Check(e, dir);
}

TEST(CommandLine, BadFilesAndScenesAreRefusedBeforeAnythingRuns) {
    replay_test::ScratchDir dir;
    // A plain file serves as a bad data directory in two ways: named itself, and as the parent of
    // "/sub".
    const std::string regular = dir.Write("plain.txt", "not a directory");
    // Neither "no" nor "such" is created, so an output file below this path has no directory to go
    // into.
    const std::string nowhere = (dir.path() / "no" / "such").string();
    const std::string level = "--level TestLevel/Combined ";
    // These command lines are well formed and only what they name is wrong, so the usage must not
    // follow. A bare number is expanded, 99 to 'Level/Level_99', while a name with a slash is
    // reported as it was given.
    const Expect cases[] = {
        {"--headless --scene bogus", 3, "no scene named 'bogus'", false},
        {"--screenshot " + nowhere + "/shot.png --frames 2", 3, "cannot write the screenshot to", false},
        {"--screenshot " + dir.path().string() + " --frames 2", 3, "it is a directory", false},
        {"--headless " + level + "--data-dir " + regular, 3, "the data directory '" + regular + "' is not a directory",
         false},
        {"--headless " + level + "--data-dir " + regular + "/sub", 3, "is not a directory", false},
        {"--headless " + level + "--report " + nowhere + "/r.json", 3, "cannot write the report to", false},
        // Checked before the window would open (here: before finding there is no display).
        {level + "--record " + nowhere + "/r.txt", 3, "cannot write the recording to", false},
        {"--level 99", 3, "unknown level 'Level/Level_99'", false},
        {"--headless --level TestLevel/Nowhere", 3, "unknown level 'TestLevel/Nowhere'", false},
        {"--headless --level ../../etc/passwd", 3, "unknown level '../../etc/passwd'", false},
    };
    for (const Expect& e : cases) Check(e, dir);
}

TEST(CommandLine, ScriptsThatAreNotTextFilesOfASaneSizeAreErrors) {
    replay_test::ScratchDir dir;
    const std::string level = "--headless --level TestLevel/Combined --inputs ";
    // The length is given because the literal holds a zero byte, at which a std::string made from
    // the bare pointer would end. The two lines are 13 and 12 bytes, 25 together; change the
    // number with the text.
    const std::string binary = dir.Write("binary.txt", std::string("1 right down\n2 \0\x01z\xff down\n", 25));
    // /dev/zero never ends, so the reader has to stop at the limit by itself. The huge file is one
    // byte over kMaxScriptBytes, the smallest size that must be refused. In the binary script's
    // message, bytes that cannot be printed appear as \x codes while the z between them stays
    // readable.
    const Expect cases[] = {
        {level + dir.path().string(), 3, "is a directory, not an input script", false},
        {level + "/dev/zero", 3, "/dev/zero: is larger than 4 MiB: not an input script", false},
        {level + dir.Write("huge.txt", std::string(Replay::kMaxScriptBytes + 1, '#')), 3, "is larger than 4 MiB",
         false},
        {level + binary, 3, "binary.txt:2: unknown button '\\x00\\x01z\\xff'", false},
    };
    for (const Expect& e : cases) Check(e, dir);
}

TEST(CommandLine, AnUnreadableScriptIsAnError) {
    replay_test::ScratchDir dir;
    const std::string script = dir.Write("locked.txt", "1 right down\n");
    ::chmod(script.c_str(), 0);
    // Root can read a file of mode 0, so the script would load and the expected error would not
    // come; the test is skipped, not failed.
    if (::access(script.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads files without permission (root)";
    Check({"--headless --level TestLevel/Combined --inputs " + script, 3, "locked.txt: cannot be read", false}, dir);
}

TEST(CommandLine, ALevelThatFailsToLoadReportsTheLoadersMessage) {
    replay_test::ScratchDir dir;
    // Level 1 is valid JSON with a number where the name should be a string, so the message gives
    // the path to the field, counting objects from 0. Level 2 breaks off inside the array and
    // fails before any field is looked at.
    dir.Write("content/resources/Level/Level_1.json", R"({"objects": [{"name": 3}]})");
    dir.Write("content/resources/Level/Level_2.json", R"({"objects": [)");
    // Points the program at the scratch content, so these broken levels are read instead of the
    // real ones. The leading space separates the variable from the end of kNoDisplay.
    const std::string env = std::string(kNoDisplay) + " GREMBLE_CONTENT_DIR=" + (dir.path() / "content").string();
    Check({"--headless --level 1", 3, "level 'Level/Level_1' cannot be loaded: content/resources/Level/Level_1.json: "
                                      "objects[0].name: expected a string",
           false},
          dir, env);
    Check({"--headless --level 2", 3, "content/resources/Level/Level_2.json: not valid JSON", false}, dir, env);
}

TEST(CommandLine, OptionsLandInTheirFields) {
    std::string error;
    // Mixes the "--level=value" and "--inputs value" forms, which must fill the fields alike. The
    // test creates none of the files named here: parsing looks at the text alone.
    const char* args[] = {"--headless", "--level=TestLevel/Spike", "--inputs", "s.txt", "--frames", "120",
                          "--data-dir", "d", "--report", "r.json"};
    const auto c = App::ParseCommandLine(args, error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless && c->levelRun());
    EXPECT_EQ(c->level, "TestLevel/Spike");
    EXPECT_EQ(c->inputs, "s.txt");
    EXPECT_EQ(c->frames, 120);
    EXPECT_EQ(c->dataDir, "d");
    EXPECT_EQ(c->report, "r.json");
    // No --scene was given, so this is the default name.
    EXPECT_EQ(c->demoScene(), "demo");
    EXPECT_EQ(c->windowWidth, 0) << "the default window";

    // The usage table refuses --window-size for a screenshot without a level; adding --level makes
    // the same combination valid. 390x844 is split with the width first.
    const char* sized[] = {"--screenshot", "s.png", "--frames", "3", "--level", "2", "--window-size=390x844"};
    const auto s = App::ParseCommandLine(sized, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->windowWidth, 390);
    EXPECT_EQ(s->windowHeight, 844);
}

// A display that cannot be opened fails at once with its name and exit 3, instead of a window that
// nobody sees.
TEST(CommandLine, ADisplayThatCannotBeOpenedIsNoWindow) {
    // Does not go through Check, which rejects any stderr that mentions the display.
    replay_test::ScratchDir dir;
    // The empty string is a start with no options, which also opens the window and so must fail in
    // the same way.
    for (const char* args : {"--level TestLevel/Combined", ""}) {
        SCOPED_TRACE(args);
        // The Wayland and SDL driver variables are removed so that DISPLAY alone decides what is
        // opened.
        const auto o = RunGremble(args, dir.path(), "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093 SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find("gremble: no window: cannot open the display (DISPLAY=:4093)"), std::string::npos) << o.err;
    }
}

// Without a sound card the audio says so in one line: the sound library's own complaints stay quiet.
TEST(CommandLine, NoSoundDeviceIsOneLineAtMost) {
    replay_test::ScratchDir dir;
    // Unlike kNoDisplay, this also unsets SDL_AUDIODRIVER: with the dummy driver selected, no real
    // sound device would be looked for. The run must still succeed, as a screenshot needs no
    // display.
    const auto o = RunGremble("--screenshot " + (dir.path() / "shot.png").string() + " --frames 3 --level TestLevel/Combined",
                              dir.path(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err.find("ALSA lib"), std::string::npos) << o.err;
    // At most one newline, not exactly one, so the test also holds on a machine that has a sound
    // device and prints nothing.
    EXPECT_LE(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}
