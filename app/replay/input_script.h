// Input scripts: a known sequence of presses of the three on-screen buttons, one event per line.
//
//     # comment (also after an event)
//     <frame> <left|right|jump> <down|up>
//
// Frames count from 1, the first frame of the level, and never go backwards. A line that does not
// parse is an error naming the file and the line, and the whole script is refused. Messages show
// the script's bytes that are not printable ASCII as \xNN.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Replay {

enum class Button { Left, Right, Jump };

const char* ButtonName(Button button);

struct InputEvent {
    long long frame = 1;
    Button button = Button::Left;
    bool down = true;
    bool operator==(const InputEvent&) const = default;
};

struct InputScript {
    std::vector<InputEvent> events;
};

// Parses `text`; on failure returns nothing and sets `error` to "<fileName>:<line>: <what>".
// The lines of a script as the parsers read them: "#" starts a comment, blanks around are dropped,
// empty lines are skipped. number() is the 1-based line number of the line Next gave last.
class ScriptLines {
public:
    explicit ScriptLines(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line);
    int number() const { return number_; }
    // "<fileName>:<line>: <what>" for the line Next gave last.
    std::string Error(std::string_view fileName, std::string_view what) const;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};
// What a line whose frame goes back before the last one is told.
std::string FrameGoesBack(long long frame, long long lastFrame);
// `s` without spaces, tabs and carriage returns at either end.
std::string_view TrimScriptText(std::string_view s);

std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view fileName, std::string& error);
// Scripts longer than this are refused: a script is a few events per second of play.
inline constexpr std::size_t kMaxScriptBytes = std::size_t(4) << 20;

// A script file's text. A directory, an unreadable file and a file (or device) longer than
// kMaxScriptBytes are errors ("<file>: <why>").
std::optional<std::string> ReadScriptFile(const std::filesystem::path& file, std::string& error);
// Reads and parses a file. A directory, an unreadable file and a file (or device) longer than
// kMaxScriptBytes are errors too.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error);
// The script's text, one event a line, which ParseInputScript reads back unchanged.
std::string FormatInputScript(const InputScript& script);

}  // namespace Replay
