// Input scripts: parsing and writing.
#include "app/replay/input_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace Replay {
namespace {

std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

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
    return "?";
}

std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view fileName, std::string& error) {
    InputScript script;
    long long lastFrame = 1;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = fmt::format("{0}:{1}: {2}", fileName, lineNo, what);
            return std::nullopt;
        };
        const auto words = Words(line);
        if (words.size() != 3)
            return fail(fmt::format("expected '<frame> <left|right|jump> <down|up>', got '{0}'", line));
        long long frame = 0;
        const auto [end, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
        if (ec != std::errc() || end != words[0].data() + words[0].size() || frame < 1)
            return fail(fmt::format("frame '{0}' is not a whole number of at least 1", words[0]));
        if (frame < lastFrame)
            return fail(fmt::format("frame {0} comes after frame {1}: frames never go backwards", frame, lastFrame));
        const auto button = ParseButton(words[1]);
        if (!button) return fail(fmt::format("unknown button '{0}' (expected left, right or jump)", words[1]));
        if (words[2] != "down" && words[2] != "up")
            return fail(fmt::format("unknown action '{0}' (expected down or up)", words[2]));
        script.events.push_back({frame, *button, words[2] == "down"});
        lastFrame = frame;
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{0}: cannot be read", file.string());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseInputScript(ss.str(), file.string(), error);
}

std::string FormatInputScript(const InputScript& script) {
    std::string out = "# frame button down|up\n";
    for (const InputEvent& e : script.events)
        out += fmt::format("{0} {1} {2}\n", e.frame, ButtonName(e.button), e.down ? "down" : "up");
    return out;
}

}  // namespace Replay
