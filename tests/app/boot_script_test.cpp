// Boot scripts: each kind of line and what it reads as, the lines kept for a failed step, and the
// lines refused with their messages.
#include <gtest/gtest.h>

#include "app/replay/boot_script.h"

using namespace Replay;

// Passes scripts held in memory to ParseBootScript and checks both outcomes: sections of events,
// or an empty result with an exact error message. The first test reads one script that mixes the
// kinds of line and follows it event by event; the second is a table of short scripts, each
// refused for one bad line.
TEST(BootScript, ReadsEveryKindOfLineWithItsLineNumber) {
    std::string error;
    const auto script = ParseBootScript(
        "# the consent, then a level\n"
        "100 tap btn_accept\n"
        "700 tap btn_play  # the lobby is up\n"
        "@level 1\n"
        "1 right down\n"
        "20 focus lost\n"
        "40 focus gained\n"
        "60 key escape down\n"
        "61 key back up\n"
        "62 key jump down\n"
        "260 type field_level \" 7 \"\n"
        "261 type field_level \"\"\n",
        "boot.txt", error);
    ASSERT_TRUE(script) << error;
    // Events before the first @level line go into a section of their own with level 0, so one
    // @level line gives two sections.
    ASSERT_EQ(script->sections.size(), 2u);
    EXPECT_EQ(script->sections[0].level, 0);
    EXPECT_EQ(script->sections[1].level, 1);
    const auto& a = script->sections[0].events;
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].action, BootAction::Tap);
    EXPECT_EQ(a[0].target, "btn_accept");
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[1].target, "btn_play") << "the comment is not part of the name";
    const auto& b = script->sections[1].events;
    // Frames start afresh in a new section: "1 right down" is accepted although the section before
    // it ended at frame 700.
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[0].action, BootAction::Hold);
    EXPECT_EQ(b[0].hold, (InputEvent{1, Button::Right, true}));
    // For a focus row, down means gained, and the key is a filler that the loop does not compare.
    // The key rows show that "back" reads as Escape, like "escape", and "jump" as Up.
    const struct {
        BootAction action;
        engine::Key key;
        bool down;
    } expected[] = {{BootAction::Focus, engine::Key::Escape, false}, {BootAction::Focus, engine::Key::Escape, true},
                    {BootAction::Key, engine::Key::Escape, true},    {BootAction::Key, engine::Key::Escape, false},
                    {BootAction::Key, engine::Key::Up, true}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        // Offset by one because b[0] is the held button checked above.
        EXPECT_EQ(b[i + 1].action, expected[i].action);
        if (expected[i].action == BootAction::Key) {
            EXPECT_EQ(b[i + 1].key, expected[i].key);
        }
        EXPECT_EQ(b[i + 1].down, expected[i].down);
    }
    EXPECT_EQ(b[6].action, BootAction::Type);
    EXPECT_EQ(b[6].target, "field_level");
    EXPECT_EQ(b[6].text, " 7 ") << "the spaces inside the quotes are typed";
    EXPECT_EQ(b[6].frame, 260);
    EXPECT_EQ(b[6].line, 11);
    // Empty quotes are a valid text of no characters; the next test shows that missing or unclosed
    // quotes are refused.
    EXPECT_EQ(b[7].text, "");
}

TEST(BootScript, RefusesABadLineNamingFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"10 tap\n", "b.txt:1: expected '<frame> tap <button name>'"},
        {"x tap btn_play\n", "b.txt:1: the frame is not a whole number of at least 1"},
        {"10 key enter down\n", "b.txt:1: expected '<frame> key <escape|back|left|right|jump> <down|up>'"},
        {"10 key escape\n", "b.txt:1: expected '<frame> key <escape|back|left|right|jump> <down|up>'"},
        {"10 focus away\n", "b.txt:1: expected '<frame> focus <lost|gained>'"},
        {"10 type field_level 7\n", "b.txt:1: expected '<frame> type <field name> \"text\"'"},
        {"10 type \"7\"\n", "b.txt:1: expected '<frame> type <field name> \"text\"'"},
        {"10 type field_level \"7\n", "b.txt:1: expected '<frame> type <field name> \"text\"'"},
        {"10 focus lost\n5 key escape down\n", "b.txt:2: frame 5 comes after frame 10: frames never go backwards"},
        {"10 hop down\n", "b.txt:1: unknown button 'hop' (expected left, right or jump) (or a tap, key, focus or "
                          "type line)"},
        {"@level x\n", "b.txt:1: expected '@level <n>' with a level number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ParseBootScript(c.text, "b.txt", error));
        EXPECT_EQ(error, c.message);
    }
}
