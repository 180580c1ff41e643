// The platform's key/value preferences store: integers and texts by key, kept in one JSON file.
//
// The file is read once, when the store is made; changes stay in memory until Save(), which replaces
// the file atomically and durably, so a crash or power cut leaves either the old or the new content,
// never a mix. A corrupt or unreadable file is moved aside to "<file>.corrupt" with a warning and the
// store starts empty. The store is not thread-safe: use it from the main thread.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferencesStore {
public:
    // Loads the values in `file`; a missing file is an empty store.
    explicit PreferencesStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // The integer under `key`, or `defaultValue` when the key is missing or holds a text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The text under `key`, or `defaultValue` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Bytes that are not valid UTF-8 are written to the file as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file, creating its directory if needed. On failure logs an error,
    // leaves the previous file as it was and returns false; never throws.
    bool Save() const;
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

private:
    using Value = std::variant<int, std::string>;

    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
