// PageQuery: URLSearchParams through page_library.js.
#include "engine/platform/web/page_query.h"

#include <cstdlib>

// Turns the C string handed over by the page's script into an optional std::string and frees it
// after copying; null becomes nullopt.
extern "C" char* gremble_query_parameter(const char* name);

namespace engine::web {

std::optional<std::string> QueryParameter(const char* name) {
    char* value = gremble_query_parameter(name);
    if (!value) return std::nullopt;
    std::string out(value);
    std::free(value);
    return out;
}

}  // namespace engine::web
