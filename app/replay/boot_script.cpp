// Boot scripts: taps and sections here, hold-button lines by the input-script parser.
#include "app/replay/boot_script.h"

#include <charconv>

#include <fmt/format.h>

namespace Replay {
namespace {

// Turns script text into sections of events, reading one cleaned line at a time from ScriptLines.
// A level line opens a new section, a tap line is parsed here, and every other line goes to
// ParseInputScript as a one-line script. Frame order is checked here across lines, and the first
// bad line ends the parse with its line number in the error.
std::optional<long long> Number(std::string_view w) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    if (ec != std::errc() || end != w.data() + w.size() || n < 1) return std::nullopt;
    return n;
}

}  // namespace

std::optional<BootScript> ParseBootScript(std::string_view text, std::string_view fileName, std::string& error) {
    BootScript script;
    // The first section, level 0, exists before any line is read, so back() below is valid even
    // when no level line comes first.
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
            // The blank after "@level" is optional, since the rest is trimmed: "@level 3" and
            // "@level3" both give 3, while "@levels" fails as a number.
            const auto n = Number(TrimScriptText(line.substr(6)));
            if (!n || *n > 1000) return fail("expected '@level <n>' with a level number");
            script.sections.push_back({int(*n), {}});
            // Frames restart with each section, so frame 5 may follow frame 900 once a level line
            // stands between them.
            lastFrame = 1;
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const auto rest = space == std::string_view::npos ? std::string_view() : TrimScriptText(line.substr(space));
        // The word must end after "tap", so "10 tapped" falls through to the hold parser. The name
        // is all that follows, so "30 tap Play Now" taps "Play Now".
        if (rest.starts_with("tap") && (rest.size() == 3 || rest[3] == ' ' || rest[3] == '\t')) {
            const auto frame = Number(line.substr(0, space));
            const auto name = TrimScriptText(rest.substr(3));
            if (!frame) return fail("the frame is not a whole number of at least 1");
            if (name.empty()) return fail("expected '<frame> tap <button name>'");
            if (*frame < lastFrame)
                return fail(FrameGoesBack(*frame, lastFrame));
            script.sections.back().events.push_back({*frame, std::string(name), {}});
            lastFrame = *frame;
            continue;
        }
        // The line is neither blank nor a comment, so a successful parse holds exactly one event
        // and front() is valid. That parse sees no earlier line, which is why the order check is
        // repeated below.
        const auto hold = ParseInputScript(line, fileName, error);
        if (!hold) return fail(error.substr(error.find(": ") + 2) + " (or '<frame> tap <button name>')");
        const InputEvent& e = hold->events.front();
        if (e.frame < lastFrame)
            return fail(FrameGoesBack(e.frame, lastFrame));
        script.sections.back().events.push_back({e.frame, {}, e});
        lastFrame = e.frame;
    }
    return script;
}

std::optional<BootScript> LoadBootScript(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadScriptFile(file, error);
    if (!text) return std::nullopt;
    return ParseBootScript(*text, file.string(), error);
}

}  // namespace Replay
