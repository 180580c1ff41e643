// The watch's error lines: a message broken at spaces into lines of a fixed width.
#include <gtest/gtest.h>

#include "app/replay/wrap_words.h"

namespace {

using Lines = std::vector<std::string>;

TEST(WrapWords, BreaksAtSpacesAndCutsOnlyAWordLongerThanALine) {
    // A run of spaces counts as one break, and blank text gives no lines. At width 12 the
    // 36-character path is cut into three pieces of 12, starting on a fresh line, so "see" stays
    // alone.
    const struct {
        const char* text;
        std::size_t width;
        Lines lines;
    } cases[] = {
        {"", 10, {}},
        {"   ", 10, {}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"cannot be loaded: expected a number", 12, {"cannot be", "loaded:", "expected a", "number"}},
        {"a  b   c", 3, {"a b", "c"}},
        {"see content/resources/Level/Level_7.json now", 12, {"see", "content/reso", "urces/Level/", "Level_7.json", "now"}},
        {"abcdef", 0, {"a", "b", "c", "d", "e", "f"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at " + std::to_string(c.width));
        const Lines lines = Replay::WrapWords(c.text, c.width);
        EXPECT_EQ(lines, c.lines);
        // Width 0 still yields one character a line, as "abcdef" shows, so the bound never drops
        // below 1.
        for (const std::string& line : lines) EXPECT_LE(line.size(), std::max<std::size_t>(c.width, 1));
    }
}

}  // namespace
