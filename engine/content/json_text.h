// Reading the JSON text of a content file: every failure of the JSON reader becomes an error text
// (numbers too large for a double, such as 1e400, included), and nesting is bounded so that nothing
// that walks the document later can run out of stack.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Arrays and objects inside one another; no content file needs more than a handful.
inline constexpr int kMaxJsonNesting = 64;

// Parses `text` into `out`. On failure returns false with `error` saying what and where
// ("not valid JSON (…line 3, column 7…)"), without the file's name.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace engine
