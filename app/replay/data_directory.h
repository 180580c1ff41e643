// DataDirectory: the preferences directory of one run of a level command: the one asked for, or
// (when `scratch`) a fresh temporary one removed at the end, so the run neither reads nor changes
// the player's saved progress; with neither, the player's own.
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
