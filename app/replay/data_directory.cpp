// DataDirectory: mkdtemp under the system's temporary folder.
#include "app/replay/data_directory.h"

#include <stdlib.h>

#include "engine/platform/preferences_store.h"

namespace Replay {

// Points the preferences store at the requested directory or at a new temporary one, and undoes
// only the temporary case on destruction. A requested directory wins over scratch.
DataDirectory::DataDirectory(const std::string& asked, bool scratch) {
    if (!asked.empty()) {
        engine::PreferencesStore::SetDataDirectory(asked);
    } else if (scratch) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gremble-replay-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in the string itself, so pattern holds the
        // real path afterwards.
        if (::mkdtemp(pattern.data())) {
            scratch_ = pattern;
            engine::PreferencesStore::SetDataDirectory(scratch_);
        }
    }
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
