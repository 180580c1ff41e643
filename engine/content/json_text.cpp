// Parsing content JSON with a nesting bound and every reader error caught.
#include "engine/content/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Where the nesting first goes past the bound, as "line L, column C"; empty when it never does.
// Brackets inside strings do not count; the parser judges everything else.
std::string TooDeep(std::string_view text) {
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) return fmt::format("line {0}, column {1}", line, column);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    if (const std::string at = TooDeep(text); !at.empty()) {
        error = fmt::format("not valid JSON (nested deeper than {0} arrays and objects at {1})", kMaxJsonNesting, at);
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // parse_error for broken text, out_of_range for a number no double can hold.
        error = fmt::format("not valid JSON ({0})", e.what());
        return false;
    }
}

}  // namespace engine
