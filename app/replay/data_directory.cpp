// DataDirectory: mkdtemp under the system's temporary folder; a copy takes only the preferences file
// (the service log starts afresh, as in any new directory).
#include "app/replay/data_directory.h"

#include <stdlib.h>

#include "engine/platform/preferences_store.h"

namespace Replay {

DataDirectory::DataDirectory(const std::string& asked, Saves saves, const std::filesystem::path& scratchParent) {
    if (!asked.empty() && saves != Saves::ScratchCopy) {
        engine::PreferencesStore::SetDataDirectory(asked);
        return;
    }
    if (saves == Saves::Player) return;
    const auto parent = scratchParent.empty() ? std::filesystem::temp_directory_path() : scratchParent;
    std::string pattern = (parent / "gremble-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    scratch_ = pattern;
    if (!asked.empty()) {
        std::error_code ec;
        const auto preferences = std::filesystem::path(asked) / "preferences.json";
        if (std::filesystem::is_regular_file(preferences, ec))
            std::filesystem::copy_file(preferences, scratch_ / "preferences.json", ec);
    }
    engine::PreferencesStore::SetDataDirectory(scratch_);
}

DataDirectory::~DataDirectory() {
    // Set only when a folder was made here, so a requested directory is not deleted.
    if (scratch_.empty()) return;
    engine::PreferencesStore::ResetDefault();
    // With an error code, a failed removal does not throw a filesystem error out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

}  // namespace Replay
