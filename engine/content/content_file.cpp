// Reading a content file into a JSON document, with errors that name the file.
#include "engine/content/content_file.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine {

ContentFile ReadContentFile(const std::filesystem::path& file, std::string display) {
    ContentFile out;
    out.display = std::move(display);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = fmt::format("{0}: no such file", out.display);
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        out.doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        out.error = fmt::format("{0}: not valid JSON ({1})", out.display, e.what());
    }
    return out;
}

}  // namespace engine
