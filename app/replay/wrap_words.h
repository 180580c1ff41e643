// WrapWords: a message broken into lines for a screen that shows a fixed number of characters a line.
// Lines break at spaces, which are dropped at the break, so joining the lines with single spaces gives
// the message back (runs of spaces aside), unless a word is longer than a line: that one is cut at the
// line's end, as nothing else could show it whole.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Replay {

// The lines of `text`, each at most `width` characters (width 0 counts as 1); none for empty text.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

}  // namespace Replay
