// RemoteConfig: the remote-configuration half of the analytics service. Values are fetched from the
// server, become visible to GetValue only once activated, and fall back to in-service defaults.
//
// Fetch, Activate and SetDefaults are asynchronous: their callbacks run on the main thread in the
// frame's service-answer phase, never inside the call. Activated values survive a restart (the service
// keeps them on disk); fetched values that were not activated and in-service defaults do not.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/service_clock.h"

namespace engine {

// How an asynchronous call ended.
enum class TaskOutcome { Completed, Faulted, Cancelled };
const char* TaskOutcomeName(TaskOutcome outcome);

enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed; Unknown when no reason was given.
enum class FetchFailureReason { Unknown, Throttled, Error };

struct ConfigInfo {
    ServiceTimePoint fetchTime{};         // of the last successful fetch
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    ServiceTimePoint throttledEndTime{};  // while throttled
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// One value as the service holds it (text), read in the type the caller wants. A key the service does
// not know is the empty static value: 0, false, "".
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // The text as a number; 0 when it is not one (or not finite).
    double DoubleValue() const;
    std::int64_t LongValue() const;
    // "true", "1", "yes", "y", "on" in any letter case are true; anything else is false.
    bool BooleanValue() const;
    // The same reads, with none for a text that is not a finite number, or not one of the true words
    // above nor "false", "0", "no", "n", "off": callers that must tell a bad value from 0 or false.
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBoolean() const;
    const std::string& StringValue() const { return text_; }
    ValueSource source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

// An in-service default, in the type it is declared with.
using ConfigDefault = std::variant<std::int64_t, double, bool, std::string>;

class RemoteConfig {
public:
    using Done = std::function<void(TaskOutcome)>;

    virtual ~RemoteConfig() = default;

    // Replaces the in-service defaults, in the order given.
    virtual void SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults, Done done = {}) = 0;
    // Fetches from the server unless the last successful fetch is younger than `cacheExpirationSeconds`
    // (0: always). A failed or throttled fetch ends Faulted; Info() then says why.
    virtual void Fetch(double cacheExpirationSeconds, Done done) = 0;
    virtual ConfigInfo Info() = 0;
    // Makes the last fetched values the active ones; `done` gets whether anything changed.
    virtual void Activate(std::function<void(TaskOutcome, bool activated)> done) = 0;
    // The active value of `key`, else its in-service default, else the empty static value.
    virtual ConfigValue GetValue(std::string_view key) = 0;
};

}  // namespace engine
