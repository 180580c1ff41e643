// ServiceProfile: how every simulated SDK behaves in a run: latencies, fill, load and show outcomes,
// ad lengths, reward timing, focus reports, revenue, the analytics dependency check, remote-config
// fetch outcomes and server values, and the consent flow.
//
// Profiles are JSON files (content/services/*.json). Every field is optional and takes the default
// below, the same for every profile; the shipped default profile (profile.json) spells out exactly
// these values, for a reader to start from; an unknown field, a wrong type, an unknown SDK or an unknown outcome word is an error that
// names the file and the JSON path ("content/services/x.json: mediation.interstitial.loads[2]:
// unknown outcome "maybe" (expected "ok" or "fail")"). Times are seconds of unscaled time.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"

namespace engine {

// When a rewarded ad grants its reward: at the end of its length before the close event, right
// after the close event, or not at all.
enum class RewardTiming { BeforeClose, AfterClose, Never };
// When the simulated phone reports the app's focus coming back around a full-screen ad's close:
// before the close event, after it, or not at all (focus is then never reported lost either).
enum class FocusTiming { BeforeClose, AfterClose, None };
// How a full-screen test ad ends: by itself when its countdown ends, or when its close button is
// pressed.
enum class CloseMode { Timer, Button };
enum class FetchOutcome { Success, Failure, Throttled, Pending, Cancelled };
enum class ConsentChoice { Accept, Decline, Wait };

// One ad kind. A load takes `latency`, then fills or not: the outcomes of `loads` are used first, one
// per load, then `fill` decides every later load. `shows` does the same for show attempts ("fail": the
// show fails), with every later show succeeding.
struct AdKindProfile {
    double latency = 0.5;
    bool fill = true;
    std::vector<bool> loads{};
    std::vector<bool> shows{};
    double length = 5;        // full-screen ads: seconds on screen
    double revenue = 0;       // mediated ads: US dollars per impression
    long long revenueMicros = 0;                  // display ads: paid amount per impression
    std::optional<std::string> currency = "USD";  // display ads: absent when null
    bool paid = true;         // whether impressions report a paid amount at all
    bool showOnLoad = true;   // banner views: show themselves when they load
    double expiry = 4 * 3600; // app-open ads: seconds a loaded ad stays showable

    bool operator==(const AdKindProfile&) const = default;
};

struct MediationProfile {
    std::string network = "TestNetwork";
    double initLatency = 0.3;
    AdKindProfile interstitial{.revenue = 0.0125};
    AdKindProfile rewarded{.revenue = 0.02};
    AdKindProfile banner{.revenue = 0.001};
    RewardTiming reward = RewardTiming::BeforeClose;
    FocusTiming focus = FocusTiming::AfterClose;
    CloseMode close = CloseMode::Timer;

    bool operator==(const MediationProfile&) const = default;
};

struct DisplayAdsProfile {
    std::string network = "TestSource";
    double initLatency = 0.3;
    AdKindProfile banner{.revenueMicros = 1200};
    AdKindProfile mrec{.revenueMicros = 4500};
    AdKindProfile appOpen{.revenueMicros = 9000};
    FocusTiming focus = FocusTiming::AfterClose;
    CloseMode close = CloseMode::Timer;
    // The state reported once after a subscription to app-state notifications; none: no report.
    std::optional<std::string> appStateAtSubscription = "Foreground";

    bool operator==(const DisplayAdsProfile&) const = default;
};

struct AnalyticsProfile {
    double latency = 0.2;
    std::string dependencyStatus = "Available";  // a DependencyStatus name

    bool operator==(const AnalyticsProfile&) const = default;
};

struct RemoteConfigProfile {
    double latency = 0.4;
    // One outcome per fetch; after the last, every fetch succeeds.
    std::vector<FetchOutcome> fetches;
    double throttleSeconds = 3600;
    // The server's values (key: number, bool or text). Replaced by a values file or address when one
    // is given on the command line.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();

    bool operator==(const RemoteConfigProfile&) const = default;
};

struct ConsentProfile {
    double latency = 0.3;
    std::optional<std::string> updateError;  // the update answers with this error
    bool formRequired = false;
    std::optional<std::string> formError;    // the form step answers with this error
    ConsentChoice choice = ConsentChoice::Wait;  // Wait: the dialog stays until a button is pressed
    double choiceDelay = 1;                  // Accept/Decline: seconds the dialog stays up
    bool canRequestAds = true;               // answer when no form was needed, and after Accept
    bool canRequestAdsAfterDecline = false;

    bool operator==(const ConsentProfile&) const = default;
};

struct ServiceProfile {
    std::string name = "default";
    // The service clock's start; the simulated services add the run's unscaled time to it.
    std::string clockStart = "2026-01-01T00:00:00Z";
    MediationProfile mediation;
    DisplayAdsProfile displayAds;
    AnalyticsProfile analytics;
    RemoteConfigProfile remoteConfig;
    ConsentProfile consent;

    bool operator==(const ServiceProfile&) const = default;
};

// A profile that cannot be used: `what()` names the file, the JSON path and the fault.
class ProfileError : public Error {
public:
    using Error::Error;
};

// Reads a profile from JSON text; `file` only names the source in errors. Throws ProfileError.
ServiceProfile ParseServiceProfile(std::string_view text, const std::string& file);
// Reads a profile file. Throws ProfileError (also for a missing or unreadable file).
ServiceProfile LoadServiceProfile(const std::filesystem::path& file);
// content/services/profile.json under the content root.
std::filesystem::path DefaultServiceProfilePath();

}  // namespace engine
