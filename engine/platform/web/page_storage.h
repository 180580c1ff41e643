// PageStorage: the saves of a browser page. A folder of the page's file system is backed by the
// browser's persistent storage (IndexedDB, through emscripten's IDBFS): its files are read from
// there once before the game starts, and written back after every save and when the page goes out of
// sight, as a closed tab or a killed browser gives no later moment.
//
// Where the browser refuses the storage (a private window, storage switched off), the game plays on
// with the folder in memory and says once, in the log and on the page, that progress will not be kept.
#pragma once
#include <functional>
#include <string>

namespace engine::web {

// Mounts `folder` and reads it from the browser's storage; `ready` runs once that is done (true:
// persistent), from the browser's event loop. Call once, before anything reads the folder.
void MountPersistentFolder(const std::string& folder, std::function<void(bool persistent)> ready);
// Writes the folder back to the browser's storage, asynchronously; a call while a write is under way
// runs one more write after it, so the last state always reaches the storage.
void PersistFolder();
// Whether the browser keeps the folder (false before the mount answered, or when it was refused).
bool FolderPersistent();

}  // namespace engine::web
