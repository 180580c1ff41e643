// Input scripts: what parses, what is refused and with which message, and the round trip.
#include <gtest/gtest.h>

#include "app/replay/input_script.h"

using namespace Replay;

// Feeds script text to ParseInputScript and compares the events, or the exact error, that come
// back. The name passed along with the text only labels messages; no file is read until the last
// test, which uses LoadInputScript. A further test sends events through FormatInputScript and
// back.
TEST(InputScript, ParsesEventsCommentsAndBlankLines) {
    // One text mixes the layouts to accept: leading spaces, a tab, a comment after an event, a
    // Windows line ending and a last line with no line break.
    std::string error;
    const auto script = ParseInputScript("# a run to the right\n\n1 right down\n  40\tjump down  # hop\n45 jump up\r\n"
                                         "45 right up",
                                         "win.txt", error);
    ASSERT_TRUE(script) << error;
    // Two events may share frame 45, and they keep the order of the script.
    EXPECT_EQ(script->events, (std::vector<InputEvent>{{1, Button::Right, true},
                                                       {40, Button::Jump, true},
                                                       {45, Button::Jump, false},
                                                       {45, Button::Right, false}}));
}

TEST(InputScript, RefusesABadLineNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 right down\n2 rigth down\n", "s.txt:2: unknown button 'rigth' (expected left, right or jump)"},
        {"1 left press\n", "s.txt:1: unknown action 'press' (expected down or up)"},
        {"x left down\n", "s.txt:1: frame 'x' is not a whole number of at least 1"},
        {"0 left down\n", "s.txt:1: frame '0' is not a whole number of at least 1"},
        {"12a left down\n", "s.txt:1: frame '12a' is not a whole number of at least 1"},
        {"# ok\n3 jump\n", "s.txt:2: expected '<frame> <left|right|jump> <down|up>', got '3 jump'"},
        {"5 jump down\n4 jump up\n", "s.txt:2: frame 4 comes after frame 5: frames never go backwards"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(InputScript, FormatReadsBackUnchanged) {
    // Two events on frame 9 show that writing and reading keep their order.
    InputScript script{{{3, Button::Left, true}, {9, Button::Jump, true}, {9, Button::Left, false}}};
    std::string error;
    const auto again = ParseInputScript(FormatInputScript(script), "r.txt", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->events, script.events);
}

TEST(InputScript, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/inputs.txt", error));
    // The part in brackets is the system's own text for a file that does not exist.
    EXPECT_EQ(error, "/nonexistent/inputs.txt: cannot be read (No such file or directory)");
}
