// Services: where the game gets its third-party SDKs. One implementation set serves the process; it
// is chosen once at start-up (Configure) and today it is always the simulators, driven by a profile.
//
//   engine::Services::Configure(setup);        // at start-up; throws ProfileError on a bad profile
//   engine::Services::mediation().LoadInterstitial();
//   engine::Services::mediation().OnInterstitialReady.Add([](const engine::MediationAdInfo& info) { ... });
//
// The SDK objects belong to the running engine (one set per Runtime, made on first use) and answer
// in the frame's service-answer phase. Without Configure the built-in profile defaults are used and
// nothing is written to disk (what unit tests of other folders want).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/analytics/analytics.h"
#include "engine/services/analytics/remote_config.h"
#include "engine/services/attribution/attribution.h"
#include "engine/services/consent/consent.h"
#include "engine/services/display_ads/display_ads.h"
#include "engine/services/game_analytics/game_analytics.h"
#include "engine/services/mediation/ad_mediation.h"
#include "engine/services/service_event_log.h"
#include "engine/services/service_profile.h"

namespace engine {

class ServiceSimulators;

struct ServiceSetup {
    ServiceProfile profile;
    // Where services.jsonl and the remote-config cache go; empty: the preferences data directory.
    std::filesystem::path dataDirectory;
    // Where the server's remote values come from instead of the profile: a JSON file, or an http(s)
    // address fetched for every remote-config fetch. At most one is set.
    std::filesystem::path remoteConfigFile;
    std::string remoteConfigUrl;
    // An http(s) collector that receives analytics and attribution entries in batches; empty: none.
    std::string analyticsUrl;
    // Write services.jsonl (and the remote-config cache) in the data directory.
    bool writeFiles = false;
    // Print every event-log line to stderr.
    bool echoLog = false;
};

class Services {
public:
    // Sets what every later SDK set is made from. The profile is already read and checked.
    static void Configure(ServiceSetup setup);
    static const ServiceSetup& setup();

    static AdMediation& mediation();
    static DisplayAds& displayAds();
    static Analytics& analytics();
    static RemoteConfig& remoteConfig();
    static Attribution& attribution();
    static GameAnalytics& gameAnalytics();
    static Consent& consent();

    // Every call and event of this run's SDKs.
    static ServiceEventLog& eventLog();
    // The simulators themselves, for tests and tools (overlay buttons, app state, what is on screen).
    static ServiceSimulators& simulators();
    // True while a full-screen test ad or the consent dialog is on screen.
    static bool blocksGame();
};

}  // namespace engine
