// Reading and parsing one content file. Safe on any thread: the resource store runs it on a worker
// for asynchronous loads.
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct ContentFile {
    std::string display;  // "content/resources/Level/Level_7.json"
    nlohmann::json doc;
    std::string error;  // empty when the file was read and parsed; else the whole message
};

// Reads `entry` ("resources/Level/Level_7.json") below the content folder `root`, through the
// folder's handle (confined_file.h): a link swapped in while the file is opened cannot lead out.
ContentFile ReadContentFile(const std::filesystem::path& root, const std::string& entry, std::string display);

}  // namespace engine
