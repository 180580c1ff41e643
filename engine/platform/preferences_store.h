// The platform's key/value preferences store: integers and texts by key, kept in one JSON file.
//
// The file is read once, when the store is made; changes stay in memory until Save(), which replaces
// the file atomically and durably, so a crash or power cut leaves either the old or the new content,
// never a mix. Temporary files that an interrupted save left behind are removed when the store is made.
//
// Bad data loses as little as possible, and every problem is a warning that reaches stderr even in a
// quiet run:
//   - a value that is neither a 32-bit integer nor a text is dropped; every other entry is kept;
//   - a file that is not a JSON object at all is moved aside to "<file>.corrupt-<UTC time>" (with
//     "-2", "-3"... when that name is taken, so an earlier one is never overwritten) and the store
//     starts empty;
//   - a file that exists but cannot be opened or read (permissions, too many open files) is left where
//     it is: the store starts empty and Save() refuses to write, so the player's data is not replaced
//     by defaults.
// The store is not thread-safe: use it from the main thread.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferencesStore {
public:
    // Loads the values in `file`; a missing file is an empty store.
    explicit PreferencesStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // The integer under `key`, or `defaultValue` when the key is missing or holds a text (which also
    // logs one warning per key: the text is read as absent).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The text under `key`, or `defaultValue` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Bytes that are not valid UTF-8 are written to the file as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file, creating its directory if needed. On failure logs an error,
    // leaves the previous file as it was and returns false; never throws. A store whose file could not
    // be read returns false without writing (the first refusal logs an error).
    bool Save() const;
    // Whether the file existed but could not be read when the store was made.
    bool FileUnreadable() const { return fileUnreadable_; }
    const std::filesystem::path& File() const { return file_; }

    // The process-wide store, "<DataDirectory()>/preferences.json", made on first use.
    static PreferencesStore& Default();
    // Drops the default store without saving it; the next Default() reads the file again, as a
    // relaunch of the game would.
    static void ResetDefault();
    // Where the game keeps its data: the override if one is set, else $GREMBLE_DATA_DIR, else
    // $XDG_DATA_HOME/gremble-trap, else $HOME/.local/share/gremble-trap. Empty variables count as unset.
    static std::filesystem::path DataDirectory();
    // Overrides DataDirectory(); an empty path removes the override. An existing default store keeps
    // its file until ResetDefault().
    static void SetDataDirectory(std::filesystem::path directory);
    // Runs after every save that wrote its file (a browser page then copies its file system to the
    // browser's persistent storage); none by default.
    static void SetSavedHook(std::function<void()> hook);

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void RemoveStaleTemporaries() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool fileUnreadable_ = false;
    mutable bool refusalLogged_ = false;
    mutable std::set<std::string, std::less<>> textReadAsInt_;  // keys already warned about
};

}  // namespace engine
