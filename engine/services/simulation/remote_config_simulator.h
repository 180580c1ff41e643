// RemoteConfigSimulator: the remote-configuration service in test mode.
//
// Each fetch takes the profile's next outcome (then success). A successful fetch reads the server's
// values from the profile, from a JSON file, or from an http(s) address through WebRequest; a failed,
// refused or malformed answer is a failed fetch (Info() reports an error), never a crash. Activate
// makes the fetched values the active ones and, when files are on, keeps them in
// remote_config.json in the data directory, from which the next run starts.
//
// An answer may be large (up to the request's 1 MiB: tens of thousands of keys). It is read and parsed
// on a worker thread while the fetch's latency runs, so no frame waits on it unless the latency is
// shorter than the parse (headless runs, whose frames take no time). Of its keys, those with an
// in-service default are all kept and at most kMaxOtherKeys more; the rest are dropped with one
// warning a run, so the values held, the cache file and every later read stay small.
#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_request.h"
#include "engine/services/analytics/remote_config.h"
#include "engine/services/service_profile.h"

namespace engine {

class ServiceSimulators;

class RemoteConfigSimulator : public RemoteConfig {
public:
    explicit RemoteConfigSimulator(ServiceSimulators& hub);

    void SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults, Done done = {}) override;
    void Fetch(double cacheExpirationSeconds, Done done) override;
    ConfigInfo Info() override;
    void Activate(std::function<void(TaskOutcome, bool activated)> done) override;
    ConfigValue GetValue(std::string_view key) override;

    // Looks at the fetches waiting on a web request (the hub calls it in the answer phase).
    void Pump();
    std::filesystem::path CacheFile() const;

    // Keys of an answer kept beyond those with an in-service default.
    static constexpr std::size_t kMaxOtherKeys = 1000;

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct WebFetch {
        std::unique_ptr<WebRequest> request;
        double due;
        Done done;
    };

    // A parsed server answer: its values (none when it is not a JSON object of numbers, bools and
    // texts) and how many keys were dropped over kMaxOtherKeys.
    struct Answer {
        std::optional<Values> values;
        std::size_t dropped = 0;
    };
    using Keys = std::vector<std::string>;
    // Callable on any thread: it touches nothing but its arguments.
    static Answer ParseAnswer(const std::string& text, const Keys& declared);
    // The answer, parsed on a worker thread; `get()` waits only when the parse is still running.
    std::shared_future<Answer> ParseLater(std::function<std::optional<std::string>()> read) const;
    // Takes a finished answer in: logs what it dropped, then finishes the fetch.
    void TakeAnswer(const Answer& answer, const std::string& source, const Done& done);
    void Finish(FetchOutcome outcome, const std::optional<Values>& values, const Done& done);
    void LoadCache();
    void SaveCache() const;

    ServiceSimulators& hub_;
    std::size_t fetchIndex_ = 0;
    Values defaults_, fetched_, active_;
    bool fetchedPending_ = false;  // fetched values not activated yet
    bool hasFetched_ = false;
    bool droppedWarned_ = false;
    ConfigInfo info_;
    std::vector<WebFetch> webFetches_;
};

}  // namespace engine
