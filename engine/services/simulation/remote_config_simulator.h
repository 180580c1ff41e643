// RemoteConfigSimulator: the remote-configuration service in test mode.
//
// Each fetch takes the profile's next outcome (then success). A successful fetch reads the server's
// values from the profile, from a JSON file, or from an http(s) address through WebRequest; a failed,
// refused or malformed answer is a failed fetch (Info() reports an error), never a crash. Activate
// makes the fetched values the active ones and, when files are on, keeps them in
// remote_config.json in the data directory, from which the next run starts.
#pragma once
#include <filesystem>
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

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct WebFetch {
        std::unique_ptr<WebRequest> request;
        double due;
        Done done;
    };

    // Values of a server answer (a JSON object of numbers, bools and texts), or none when malformed.
    static std::optional<Values> ParseValues(const std::string& text);
    void Finish(FetchOutcome outcome, const std::optional<Values>& values, const Done& done);
    void LoadCache();
    void SaveCache() const;

    ServiceSimulators& hub_;
    std::size_t fetchIndex_ = 0;
    Values defaults_, fetched_, active_;
    bool fetchedPending_ = false;  // fetched values not activated yet
    bool hasFetched_ = false;
    ConfigInfo info_;
    std::vector<WebFetch> webFetches_;
};

}  // namespace engine
