// DataDirectory: the preferences directory of a run: the one asked for, or (when `scratch`) a
// temporary one removed at the end.
#pragma once
#include <filesystem>
#include <string>

namespace Replay {

class DataDirectory {
public:
    DataDirectory(const std::string& asked, bool scratch);
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

private:
    std::filesystem::path scratch_;
};

}  // namespace Replay
