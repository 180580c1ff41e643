// Boot scripts: the frame, then a word naming the event; hold-button lines are read by the
// input-script parser, so both scripts say the same of them.
#include "app/replay/boot_script.h"

#include <charconv>

#include <fmt/format.h>

namespace Replay {
namespace {

// Turns the text of a boot script into sections of events, in file order. ParseBootScript splits
// each line into frame, keyword and arguments; ParseAction reads the four keywords it knows, and
// other lines go whole to the input-script parser as hold-button lines. An "@level" line opens a
// new section, and later events go to the last one opened. The first bad line ends the parse with
// its message in error.
std::optional<long long> Number(std::string_view w) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    // The whole word must be the number: "12a" stops early, a value too large for long long sets
    // ec, and "0" and "-3" fail the last test.
    if (ec != std::errc() || end != w.data() + w.size() || n < 1) return std::nullopt;
    return n;
}

// The first word of `s` and what follows it, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    // "30 tap btn_play" gives "30" and "tap btn_play"; splitting the rest again gives the keyword
    // and its arguments.
    return {s.substr(0, space), TrimScriptText(s.substr(space))};
}

std::optional<engine::Key> KeyNamed(std::string_view w) {
    if (w == "escape" || w == "back") return engine::Key::Escape;
    if (w == "left") return engine::Key::Left;
    if (w == "right") return engine::Key::Right;
    if (w == "jump") return engine::Key::Up;  // one of the keys bound to btn_jump
    return std::nullopt;
}

// The event of a "tap", "key", "focus" or "type" line after its keyword, or the reason it is not one.
std::optional<BootEvent> ParseAction(std::string_view word, std::string_view rest, std::string& why) {
    BootEvent e;
    if (word == "tap") {
        e.action = BootAction::Tap;
        // The name is all the rest of the line, so it may hold spaces; the field name of a type
        // line is a single word.
        e.target = std::string(rest);
        if (e.target.empty()) why = "expected '<frame> tap <button name>'";
    } else if (word == "key") {
        e.action = BootAction::Key;
        const auto [name, state] = SplitWord(rest);
        const auto key = KeyNamed(name);
        if (!key || (state != "down" && state != "up"))
            why = "expected '<frame> key <escape|back|left|right|jump> <down|up>'";
        // The fallback key never leaves this function, as an unknown name has already set why.
        e.key = key.value_or(engine::Key::Escape);
        e.down = state == "down";
    } else if (word == "focus") {
        e.action = BootAction::Focus;
        if (rest != "lost" && rest != "gained") why = "expected '<frame> focus <lost|gained>'";
        e.down = rest == "gained";
    } else {
        e.action = BootAction::Type;
        const auto [field, quoted] = SplitWord(rest);
        // The size test comes first: it guards front() and back() on an empty text, and stops a
        // lone quote from serving as both ends. Two quotes with nothing between them pass and give
        // an empty text.
        if (field.empty() || quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
            why = "expected '<frame> type <field name> \"text\"'";
        else
            e.text = std::string(quoted.substr(1, quoted.size() - 2));
        e.target = std::string(field);
    }
    // An empty why is the sign of success, so the caller must pass it in empty.
    if (!why.empty()) return std::nullopt;
    return e;
}

}  // namespace

std::optional<BootScript> ParseBootScript(std::string_view text, std::string_view fileName, std::string& error) {
    BootScript script;
    // Made before any line is read, so back() below has a section even when the script has no
    // "@level" line.
    script.sections.push_back({});
    long long lastFrame = 1;
    ScriptLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        auto fail = [&](const std::string& what) {
            error = lines.Error(fileName, what);
            return std::nullopt;
        };
        if (line.starts_with("@level")) {
            const auto n = Number(TrimScriptText(line.substr(6)));
            // The upper bound also keeps the cast to int below in range.
            if (!n || *n > 1000) return fail("expected '@level <n>' with a level number");
            script.sections.push_back({int(*n), {}});
            // Frames start again in each section, so the order check does too.
            lastFrame = 1;
            continue;
        }
        const auto [frameWord, rest] = SplitWord(line);
        const auto [word, args] = SplitWord(rest);
        BootEvent event;
        if (word == "tap" || word == "key" || word == "focus" || word == "type") {
            const auto frame = Number(frameWord);
            if (!frame) return fail("the frame is not a whole number of at least 1");
            std::string why;
            auto parsed = ParseAction(word, args, why);
            if (!parsed) return fail(why);
            event = std::move(*parsed);
            event.frame = *frame;
        } else {
            const auto hold = ParseInputScript(line, fileName, error);
            // The parser was given this one line as its whole text, so the start of its message,
            // up to the first ": ", is cut off and fail() puts this script's own position there.
            if (!hold)
                return fail(error.substr(error.find(": ") + 2) +
                            " (or a tap, key, focus or type line)");
            event.action = BootAction::Hold;
            event.hold = hold->events.front();
            event.frame = event.hold.frame;
        }
        // Equal frames pass, so 30 after 30 is fine and 29 after 30 is not. RunFromBoot relies on
        // this order: it waits for an exact frame, and an event already past would hold up those
        // behind it.
        if (event.frame < lastFrame) return fail(FrameGoesBack(event.frame, lastFrame));
        event.line = lines.number();
        lastFrame = event.frame;
        script.sections.back().events.push_back(std::move(event));
    }
    return script;
}

std::optional<BootScript> LoadBootScript(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadScriptFile(file, error);
    if (!text) return std::nullopt;
    return ParseBootScript(*text, file.string(), error);
}

}  // namespace Replay
