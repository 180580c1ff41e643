// PageStorage: the mount and the writes, done by the page's script (page_library.js), whose answers
// come back through the two exported functions below.
#include "engine/platform/web/page_storage.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

extern "C" {
void gremble_mount_storage(const char* folder);
void gremble_persist_storage();
void gremble_notice(const char* text);
}

namespace engine::web {
namespace {

struct StorageState {
    std::function<void(bool)> ready;
    bool persistent = false;
    bool refusalSaid = false;
};

StorageState& State() {
    static StorageState state;
    return state;
}

// Both a failed mount and a failed write end here. Clearing `persistent` comes before the early
// return, so every refusal stops later writes while the notice appears once.
void SayRefused(const char* reason) {
    StorageState& s = State();
    s.persistent = false;
    if (s.refusalSaid) return;
    s.refusalSaid = true;
    constexpr const char* kNotKept = "This browser does not keep this page's data: progress will not be kept.";
    Log::Warning(std::string(kNotKept) + " (" + reason + ")");
    gremble_notice(kNotKept);
}

}  // namespace

void MountPersistentFolder(const std::string& folder, std::function<void(bool)> ready) {
    // Stored before the script is called, so the answer finds the callback however soon it comes.
    State().ready = std::move(ready);
    gremble_mount_storage(folder.c_str());
}

void PersistFolder() {
    // Does nothing until the mount has succeeded, and nothing again after a refusal.
    if (State().persistent) gremble_persist_storage();
}

bool FolderPersistent() { return State().persistent; }

}  // namespace engine::web

extern "C" {
EMSCRIPTEN_KEEPALIVE void gremble_storage_loaded(int ok, const char* reason) {
    auto& s = engine::web::State();
    s.persistent = ok != 0;
    if (!ok) engine::web::SayRefused(reason);
    // `persistent` is settled by now, so FolderPersistent() already answers correctly inside the
    // callback. The callback runs from a local, out of the shared state.
    if (auto ready = std::move(s.ready)) ready(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void gremble_storage_written(int ok, const char* reason) {
    // A successful write changes nothing: it does not turn `persistent` back on after a refusal.
    if (!ok) engine::web::SayRefused(reason);
}
}
