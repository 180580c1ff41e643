// PlayReport: result names, exit statuses and the JSON writer.
#include "app/replay/play_report.h"

#include <fmt/format.h>

namespace Replay {
namespace {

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

}  // namespace

const char* ResultName(Result result) {
    switch (result) {
        case Result::Win: return "win";
        case Result::Death: return "death";
        case Result::None: break;
    }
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

std::string FormatReport(const PlayReport& r) {
    std::string out = "{\n  \"level\": ";
    AppendString(out, r.level);
    out += fmt::format(",\n  \"result\": \"{0}\",\n  \"finish\": ", ResultName(r.result));
    if (r.finishFrame > 0)
        out += fmt::format("{{\"frame\": {0}, \"time\": {1}}}", r.finishFrame, r.finishTime);
    else
        out += "null";
    out += fmt::format(",\n  \"frames\": {0},\n  \"position\": {{\"x\": {1}, \"y\": {2}}},", r.frames, r.position.x,
                       r.position.y);
    out += fmt::format("\n  \"deaths\": {0},\n  \"deathCounter\": {1},\n  \"sounds\": [", r.deaths, r.deathCounter);
    for (std::size_t i = 0; i < r.sounds.size(); ++i) {
        out += fmt::format("{0}\n    {{\"frame\": {1}, \"clip\": ", i ? "," : "", r.sounds[i].frame);
        AppendString(out, r.sounds[i].clip);
        out += '}';
    }
    out += r.sounds.empty() ? "],\n  \"log\": [" : "\n  ],\n  \"log\": [";
    for (std::size_t i = 0; i < r.log.size(); ++i) {
        out += fmt::format("{0}\n    {{\"frame\": {1}, \"type\": ", i ? "," : "", r.log[i].frame);
        AppendString(out, r.log[i].type);
        out += ", \"message\": ";
        AppendString(out, r.log[i].message);
        out += '}';
    }
    out += r.log.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace Replay
