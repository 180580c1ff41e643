// The preferences store: loading and checking the JSON file (bad values dropped, a file that is no
// store moved aside, an unreadable one kept), the atomic save, and the default store.
#include "engine/platform/preferences_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class ReadResult { Ok, Missing, Failed };

std::string Failure(std::string_view what, const fs::path& path, int err) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(err));
}

// Reads the whole of `path` into `text`; on failure `error` says why.
ReadResult ReadWholeFile(const fs::path& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a parent is a plain file, so there is no store yet; Save() reports the real problem.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = Failure("cannot open", path, errno);
        return ReadResult::Failed;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = Failure("cannot read", path, errno);
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool IsIntValue(const json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    if (value.is_number_integer()) {
        std::int64_t v = value.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX;
    }
    return false;
}

// A short text of a bad value for a warning: a nested object could be any size.
std::string Sample(const json& value) {
    constexpr std::size_t kMax = 40;
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// "20261223-203808": the UTC time of a moved-aside file's name, sortable and free of ':'.
std::string FileStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames `from` to `to` unless `to` exists; false with errno set otherwise. Where the file system
// cannot rename without replacing, a hard link and an unlink do the same.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // A page's file system has neither renameat2 nor hard links, and a page has one thread.
    if (::access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
#endif
}

// Renames a file that is not a store at all to "<file>.corrupt-<UTC time>", never over an earlier
// one, so the player's data is kept for inspection and the next launch does not trip over it again.
void MoveAside(const fs::path& file, std::string_view problem) {
    const std::string stamp = FileStamp();
    fs::path aside;
    int err = 0;
    for (int n = 1; n <= 100; ++n) {
        aside = file;
        aside += ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        if (RenameNoReplace(file, aside)) {
            Log::Alert(LogType::Warning,
                       fmt::format("Preferences file {} is unusable ({}); moved it to {} and starting with "
                                   "empty preferences",
                                   file.string(), problem, aside.string()));
            return;
        }
        err = errno;
        if (err != EEXIST) break;
    }
    Log::Alert(LogType::Warning,
               fmt::format("Preferences file {} is unusable ({}) and could not be moved aside ({}); "
                           "starting with empty preferences",
                           file.string(), problem, std::strerror(err)));
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(size_t(n));
    }
    return true;
}

// Replaces `file` with `text` so that after a crash at any point the file holds either the old or the
// new text: the text goes to a temporary file in the same directory, is synced, renamed over the
// target, and the directory is synced so the rename itself survives a power cut. The temporary name
// carries the process id so two processes saving at once never write into the same temporary file.
// Returns an empty string on success, else what failed.
std::string WriteDurably(const fs::path& file, std::string_view text) {
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fmt::format("cannot create directory {}: {}", dir.string(), ec.message());

    fs::path tmp = file;
    tmp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", tmp, errno);
    std::string error;
    if (!WriteAll(fd, text)) error = Failure("cannot write", tmp, errno);
    else if (::fsync(fd) != 0) error = Failure("cannot sync", tmp, errno);
    if (::close(fd) != 0 && error.empty()) error = Failure("cannot close", tmp, errno);
    if (error.empty() && ::rename(tmp.c_str(), file.c_str()) != 0)
        error = Failure("cannot rename " + tmp.string() + " to", file, errno);
    if (!error.empty()) {
        ::unlink(tmp.c_str());
        return error;
    }

    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return Failure("cannot open directory", dir, errno);
    if (::fsync(dirFd) != 0) error = Failure("cannot sync directory", dir, errno);
    ::close(dirFd);
    return error;
}

struct DefaultState {
    std::unique_ptr<PreferencesStore> store;
    fs::path directoryOverride;
    std::function<void()> savedHook;
};

DefaultState& State() {
    static DefaultState state;
    return state;
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferencesStore::Load() {
    RemoveStaleTemporaries();
    std::string text;
    std::string error;
    switch (ReadWholeFile(file_, text, error)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed:
            // Not corrupt, just out of reach for now: moving it or saving over it would lose the
            // player's progress for good.
            fileUnreadable_ = true;
            Log::Alert(LogType::Warning,
                       fmt::format("Preferences file {} exists but could not be read ({}); it is left as it is "
                                   "and will not be saved over in this run; starting with empty preferences",
                                   file_.string(), error));
            return;
        case ReadResult::Ok: break;
    }
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        MoveAside(file_, doc.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (IsIntValue(value)) {
            values_.emplace(key, value.get<int>());
        } else {
            Log::Alert(LogType::Warning,
                       fmt::format("Preferences file {}: the value of \"{}\" ({}) is neither a 32-bit integer "
                                   "nor a text; dropped it and kept the other values",
                                   file_.string(), key, Sample(value)));
        }
    }
}

// A save writes "<file>.tmp.<pid>" and renames it; one that was killed leaves it behind. Only those of
// this process id (an earlier process that had it) or of a process that no longer runs are removed: a
// live process may be saving right now.
void PreferencesStore::RemoveStaleTemporaries() const {
    fs::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = file_.filename().string() + ".tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        pid_t pid = 0;
        const auto [parsedTo, parseError] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (parseError != std::errc() || parsedTo != digits.data() + digits.size() || pid <= 0) continue;
        if (pid != ::getpid() && !(::kill(pid, 0) != 0 && errno == ESRCH)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    if (textReadAsInt_.find(key) == textReadAsInt_.end()) {
        textReadAsInt_.emplace(key);
        Log::Warning(fmt::format("Preferences key \"{}\" holds a text where an integer is read; reading it as absent",
                                 key));
    }
    return defaultValue;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void PreferencesStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PreferencesStore::DeleteAll() { values_.clear(); }

bool PreferencesStore::Save() const {
    if (fileUnreadable_) {
        if (!refusalLogged_) {
            refusalLogged_ = true;
            Log::Error(fmt::format("Could not save preferences to {}: the file could not be read at start, so "
                                   "it is kept as it is",
                                   file_.string()));
        }
        return false;
    }
    // json's object keeps its keys sorted, which gives the file a stable order.
    json doc = json::object();
    for (const auto& entry : values_) std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error = WriteDurably(file_, text);
    if (error.empty()) {
        if (State().savedHook) State().savedHook();
        return true;
    }
    Log::Error(fmt::format("Could not save preferences to {}: {}", file_.string(), error));
    return false;
}

PreferencesStore& PreferencesStore::Default() {
    DefaultState& s = State();
    if (!s.store) s.store = std::make_unique<PreferencesStore>(DataDirectory() / "preferences.json");
    return *s.store;
}

void PreferencesStore::ResetDefault() { State().store.reset(); }

std::filesystem::path PreferencesStore::DataDirectory() {
    if (!State().directoryOverride.empty()) return State().directoryOverride;
    if (std::string_view dir = Env("GREMBLE_DATA_DIR"); !dir.empty()) return fs::path(dir);
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (fs::path xdg(Env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / "gremble-trap";
    std::string_view home = Env("HOME");
    if (home.empty()) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "gremble-trap";
}

void PreferencesStore::SetDataDirectory(std::filesystem::path directory) {
    State().directoryOverride = std::move(directory);
}

void PreferencesStore::SetSavedHook(std::function<void()> hook) { State().savedHook = std::move(hook); }

}  // namespace engine
