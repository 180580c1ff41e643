// Input scripts: parsing and writing.
#include "app/replay/input_script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace Replay {
namespace {

// Reads input scripts in stages: ReadScriptFile loads the bytes under a size limit, ScriptLines
// hands out cleaned lines, and ParseInputScript turns each into an event. The first bad line
// refuses the whole script and sets the error. FormatInputScript writes the same form back. Lines
// and words are views into the text, so the text must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Text from the script as a message shows it: printable ASCII as it is, other bytes as \xNN, and
// long text cut, so a binary file gives a readable message.
std::string Shown(std::string_view s) {
    // The limit counts bytes before escaping, so 60 unprintable bytes show as 240 characters plus
    // the dots.
    constexpr std::size_t kMaxShown = 60;
    std::string out;
    for (const char ch : s.substr(0, kMaxShown)) {
        // Plain char may be signed; the cast keeps bytes from 0x80 up from turning negative in the
        // comparison and the hex output.
        const auto b = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a \x in the message always stands for a byte and not
        // for text from the script.
        if (b >= 0x20 && b < 0x7f && b != '\\')
            out += ch;
        else
            out += fmt::format("\\x{0:02x}", b);
    }
    if (s.size() > kMaxShown) out += "...";
    return out;
}

std::optional<Button> ParseButton(std::string_view w) {
    if (w == "left") return Button::Left;
    if (w == "right") return Button::Right;
    if (w == "jump") return Button::Jump;
    return std::nullopt;
}

}  // namespace

const char* ButtonName(Button button) {
    switch (button) {
        case Button::Left: return "left";
        case Button::Right: return "right";
        case Button::Jump: return "jump";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Carriage returns count as blanks, so files with Windows line ends parse the same. Text of
// nothing but blanks gives an empty view.
std::string_view TrimScriptText(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string ScriptLines::Error(std::string_view fileName, std::string_view what) const {
    return fmt::format("{0}:{1}: {2}", fileName, number_, what);
}

std::string FrameGoesBack(long long frame, long long lastFrame) {
    return fmt::format("frame {0} comes after frame {1}: frames never go backwards", frame, lastFrame);
}

// Gives the next line that has content, without its comment and outer blanks, or false at the end.
// After the last line pos_ is set one past the text size, which ends the loop; a position equal to
// the size still reads one empty line, as after a final newline.
bool ScriptLines::Next(std::string_view& line) {
    while (pos_ <= text_.size()) {
        const auto nl = text_.find('\n', pos_);
        line = text_.substr(pos_, nl == std::string_view::npos ? std::string_view::npos : nl - pos_);
        pos_ = nl == std::string_view::npos ? text_.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so error messages match the line
        // numbers an editor shows.
        ++number_;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = TrimScriptText(line);
        if (!line.empty()) return true;
    }
    return false;
}

std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view fileName, std::string& error) {
    InputScript script;
    // Starting at 1 lets the first event have any valid frame.
    long long lastFrame = 1;
    ScriptLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        auto fail = [&](const std::string& what) {
            error = lines.Error(fileName, what);
            return std::nullopt;
        };
        const auto words = Words(line);
        if (words.size() != 3)
            return fail(fmt::format("expected '<frame> <left|right|jump> <down|up>', got '{0}'", Shown(line)));
        long long frame = 0;
        const auto [end, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
        // The number must fill the whole word, so "12x" is refused, as is a value too large for
        // long long.
        if (ec != std::errc() || end != words[0].data() + words[0].size() || frame < 1)
            return fail(fmt::format("frame '{0}' is not a whole number of at least 1", Shown(words[0])));
        // Equal frames are allowed, so several buttons can change in one frame; their order in the
        // file is kept.
        if (frame < lastFrame)
            return fail(FrameGoesBack(frame, lastFrame));
        const auto button = ParseButton(words[1]);
        if (!button) return fail(fmt::format("unknown button '{0}' (expected left, right or jump)", Shown(words[1])));
        if (words[2] != "down" && words[2] != "up")
            return fail(fmt::format("unknown action '{0}' (expected down or up)", Shown(words[2])));
        script.events.push_back({frame, *button, words[2] == "down"});
        lastFrame = frame;
    }
    return script;
}

// Returns the raw bytes, or nothing with a reason in the error. An empty file is valid and gives
// an empty string.
std::optional<std::string> ReadScriptFile(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    auto fail = [&](std::string_view why) {
        error = fmt::format("{0}: {1}", name, why);
        return std::nullopt;
    };
    std::error_code ec;
    // The result of ec is not looked at: a path that does not exist is not a directory, and the
    // open below reports it.
    if (std::filesystem::is_directory(file, ec)) return fail("is a directory, not an input script");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(fmt::format("cannot be read ({0})", std::strerror(errno)));
    // One byte past the limit tells a script that is too long (or a device that never ends) apart.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // Reading a file shorter than the buffer sets the fail and end flags in normal use, so only
    // bad() means a read error.
    if (in.bad()) return fail("cannot be read");
    // Cuts the buffer to the bytes really read; otherwise the zero padding would be parsed as
    // script text.
    text.resize(std::size_t(in.gcount()));
    // The buffer has room for one byte more than the limit, so a script of exactly the limit
    // passes and a longer one is caught without being read whole. The shift by 20 turns bytes into
    // MiB.
    if (text.size() > kMaxScriptBytes)
        return fail(fmt::format("is larger than {0} MiB: not an input script", kMaxScriptBytes >> 20));
    return text;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadScriptFile(file, error);
    if (!text) return std::nullopt;
    return ParseInputScript(*text, file.string(), error);
}

std::string FormatInputScript(const InputScript& script) {
    // The heading starts with '#', so the parser skips it when the text is read back.
    std::string out = "# frame button down|up\n";
    for (const InputEvent& e : script.events)
        out += fmt::format("{0} {1} {2}\n", e.frame, ButtonName(e.button), e.down ? "down" : "up");
    return out;
}

}  // namespace Replay
