// PlayReport: result names, exit statuses and the JSON writer.
#include "app/replay/play_report.h"

#include <fmt/format.h>

namespace Replay {
namespace {

// `"name": [...]` with one entry a line, each written by `entry` between its braces; then a comma,
// or the object's end after the last member.
template <class T, class Entry>
void AppendArray(std::string& out, const char* name, const std::vector<T>& items, bool last, Entry entry) {
    // T needs a `frame` field, which is written first in each entry; that is why every `entry`
    // callback starts its text with a comma.
    out += fmt::format("\n  \"{0}\": [", name);
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += fmt::format("{0}\n    {{\"frame\": {1}", i ? "," : "", items[i].frame);
        entry(items[i]);
        out += '}';
    }
    // An empty list closes on the same line, as in `"ads": [],`.
    out += items.empty() ? "]" : "\n  ]";
    // Exactly one array of a report may pass `last`, and nothing can be appended after it, because
    // it closes the outer object.
    out += last ? "\n}\n" : ",";
}

// `, "key": "value"`, or nothing for an empty value.
void AppendOptional(std::string& out, const char* key, const std::string& value) {
    if (value.empty()) return;
    out += fmt::format(", \"{0}\": ", key);
    AppendString(out, value);
}

}  // namespace

// Quotes, backslashes and control characters are escaped; other bytes pass unchanged, so UTF-8
// text stays as it was.
void AppendString(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{0:04x}", int(c));
                else
                    out += c;
        }
    }
    out += '"';
}

const char* ResultName(Result result) {
    switch (result) {
        case Result::Win: return "win";
        case Result::Death: return "death";
        case Result::None: break;
    }
    // Reached for None and for a value outside the enum, so the caller gets a printable name in
    // either case.
    return "none";
}

int ExitStatus(Result result) {
    switch (result) {
        case Result::Win: return 0;
        case Result::Death: return 1;
        case Result::None: break;
    }
    return 2;
}

// The order of these calls is the member order of the JSON. Panels come last and close the object,
// so a new list has to go before them.
void AppendRecord(std::string& out, const RunRecord& r) {
    AppendArray(out, "log", r.log, false, [&](const LogEntry& e) {
        out += ", \"type\": ";
        AppendString(out, e.type);
        out += ", \"message\": ";
        AppendString(out, e.message);
    });
    AppendArray(out, "ads", r.ads, false, [&](const AdStep& e) {
        // `ad` and `step` are written without escaping, which holds only while they are plain
        // fixed names; the placement comes from outside and goes through AppendString.
        out += fmt::format(", \"ad\": \"{0}\", \"step\": \"{1}\"", e.ad, e.step);
        AppendOptional(out, "placement", e.placement);
    });
    AppendArray(out, "analytics", r.analytics, false, [&](const AnalyticsEvent& e) {
        out += fmt::format(", \"sdk\": \"{0}\", \"event\": ", e.sdk);
        AppendString(out, e.name);
    });
    AppendArray(out, "transitions", r.transitions, false, [&](const TransitionStep& e) {
        out += fmt::format(", \"transition\": \"{0}\"", e.transition);
        AppendOptional(out, "scene", e.scene);
    });
    AppendArray(out, "texts", r.texts, false, [&](const TextChange& e) {
        out += ", \"element\": ";
        AppendString(out, e.element);
        out += ", \"text\": ";
        AppendString(out, e.text);
    });
    AppendArray(out, "panels", r.panels, true, [&](const PanelChange& e) {
        // fmt prints a bool as true or false, which is already valid JSON.
        out += fmt::format(", \"panel\": \"{0}\", \"up\": {1}", e.panel, e.up);
    });
}

std::string FormatReport(const PlayReport& r) {
    std::string out = "{\n  \"level\": ";
    AppendString(out, r.level);
    out += fmt::format(",\n  \"result\": \"{0}\",\n  \"finish\": ", ResultName(r.result));
    // Frame 0 stands for an unfinished attempt and gives `"finish": null`; frame 120 at 2.5
    // seconds gives `{"frame": 120, "time": 2.5}`.
    if (r.finishFrame > 0)
        out += fmt::format("{{\"frame\": {0}, \"time\": {1}}}", r.finishFrame, r.finishTime);
    else
        out += "null";
    out += fmt::format(",\n  \"frames\": {0},\n  \"position\": {{\"x\": {1}, \"y\": {2}}},", r.frames, r.position.x,
                       r.position.y);
    // Ends in a comma because AppendArray starts with a newline and a member name, not with a
    // separator.
    out += fmt::format("\n  \"deaths\": {0},\n  \"deathCounter\": {1},", r.deaths, r.deathCounter);
    AppendArray(out, "sounds", r.sounds, false, [&](const SoundCue& e) {
        out += ", \"clip\": ";
        AppendString(out, e.clip);
    });
    // Has to be the last call, since it writes the closing brace.
    AppendRecord(out, r.record);
    return out;
}

}  // namespace Replay
