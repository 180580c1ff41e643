// DataDirectory: the preferences directory of one run of a command, for as long as it lives: the one
// asked for, the player's own, or a fresh temporary one removed at the end, so the run neither reads
// nor changes the player's saved progress.
#pragma once
#include <filesystem>
#include <string>

namespace Replay {

enum class Saves {
    Player,       // the one asked for, else the player's own (the window)
    Scratch,      // the one asked for, else a temporary one (headless runs)
    ScratchCopy,  // always a temporary one, starting from the asked one's preferences.json if any, so
                  // the run plays on that progress and leaves it byte for byte (screenshots)
};

class DataDirectory {
public:
    // A temporary directory is made under `scratchParent`, else under the system's temporary folder.
    DataDirectory(const std::string& asked, Saves saves, const std::filesystem::path& scratchParent = {});
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

private:
    std::filesystem::path scratch_;
};

}  // namespace Replay
