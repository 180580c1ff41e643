// ServiceEventLog: every call the game makes into an SDK and every event an SDK raises, in order.
//
// Each entry is one JSON line: {"t": unscaled time, "frame": frame count, "sdk": name, "dir": "call"
// or "event", "name": ..., "params": {...}}. The log keeps every entry in memory for tests and can
// append the lines to a file (services.jsonl in the data directory), print them to stderr as they
// happen, and hand them to listeners (the analytics collector). Every launch appends to the file, so
// it is rotated: once it reaches its cap (kMaxFileBytes unless told otherwise) it becomes
// "<stem>.1<ext>" (services.1.jsonl, replacing the one before) and a new file is begun, at open or
// between two lines; the two files together stay under twice the cap and a line. Nothing in an entry depends on the wall
// clock, so two runs with the same profile and inputs write the same bytes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class ServiceDirection { Call, Event };

struct ServiceLogEntry {
    double time = 0;
    std::int64_t frame = 0;
    std::string sdk;
    ServiceDirection direction = ServiceDirection::Call;
    std::string name;
    nlohmann::ordered_json params;
    std::string line;  // the entry as written to the file, without the newline
};

class ServiceEventLog {
public:
    // The SDK names entries carry.
    static constexpr const char* kMediation = "mediation";
    static constexpr const char* kDisplayAds = "display_ads";
    static constexpr const char* kAnalytics = "analytics";
    static constexpr const char* kRemoteConfig = "remote_config";
    static constexpr const char* kAttribution = "attribution";
    static constexpr const char* kGameAnalytics = "game_analytics";
    static constexpr const char* kConsent = "consent";

    ServiceEventLog() = default;
    ServiceEventLog(const ServiceEventLog&) = delete;
    ServiceEventLog& operator=(const ServiceEventLog&) = delete;

    void Call(std::string_view sdk, std::string_view name, nlohmann::ordered_json params = nlohmann::ordered_json::object());
    void Event(std::string_view sdk, std::string_view name, nlohmann::ordered_json params = nlohmann::ordered_json::object());

    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 20;

    // Appends every later entry to `file` (created with its directory), rotated at `maxBytes`; false,
    // with a warning in the engine log, when it cannot be opened.
    bool OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxFileBytes);
    // Where a rotated `file` goes: "<stem>.1<ext>" beside it.
    static std::filesystem::path OlderFile(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return filePath_; }
    void SetEcho(bool echo) { echo_ = echo; }
    // Runs for every entry after it was recorded.
    void SetListener(std::function<void(const ServiceLogEntry&)> listener) { listener_ = std::move(listener); }

    // The entries still in memory, oldest first: every entry once more than kKeptEntries were
    // recorded only if fewer than twice that many were. A reader that follows the log across frames
    // counts with recorded() and dropped(), not with indices into this vector.
    const std::vector<ServiceLogEntry>& entries() const { return entries_; }
    // How many entries were ever recorded, and how many of the oldest were dropped from memory: entry
    // number n (from 0) is entries()[n - dropped()] while n >= dropped().
    std::size_t recorded() const { return dropped_ + entries_.size(); }
    std::size_t dropped() const { return dropped_; }
    static constexpr std::size_t kKeptEntries = 2048;
    // "sdk:dir:name" of every entry, for compact assertions ("mediation:event:OnInterstitialReady").
    std::vector<std::string> Summary() const;
    // The names of `sdk`'s entries in `direction`, in order.
    std::vector<std::string> Names(std::string_view sdk, ServiceDirection direction) const;
    // Every line as written to the file, each followed by a newline.
    std::string Text() const;

private:
    void Add(std::string_view sdk, ServiceDirection direction, std::string_view name, nlohmann::ordered_json params);
    // Moves the full file aside and begins a new one.
    void Rotate();

    std::vector<ServiceLogEntry> entries_;
    std::size_t dropped_ = 0;
    std::ofstream out_;
    std::filesystem::path filePath_;
    std::uintmax_t maxBytes_ = kMaxFileBytes, fileBytes_ = 0;
    bool echo_ = false;
    std::function<void(const ServiceLogEntry&)> listener_;
};

}  // namespace engine
