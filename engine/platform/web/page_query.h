// PageQuery: the page address's query parameters (`?services-profile=no-fill&...`), the page's
// stand-in for a command line.
#pragma once
#include <optional>
#include <string>

namespace engine::web {

// The decoded value of the parameter; none when the address does not have it.
std::optional<std::string> QueryParameter(const char* name);

}  // namespace engine::web
