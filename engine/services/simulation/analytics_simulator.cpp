// The simulated analytics, attribution and game-analytics SDKs.
#include "engine/services/simulation/analytics_simulator.h"

#include <initializer_list>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/simulation/service_simulators.h"

namespace engine {
namespace {

// Records the calls of three SDKs in the hub's event log and keeps just enough state to answer
// them. The dependency check is the one call that answers later: it turns the profile's status
// word into an enum value, waits out the latency, and then sets the flag that DefaultApp reports.
// Attribution and game analytics each remember whether their start call has been made and write
// that flag into their log entries. The table below serves both directions, word to status and
// status to word.
constexpr std::pair<DependencyStatus, const char*> kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

// The match is exact and case-sensitive; a word outside the table becomes UnavailableOther.
DependencyStatus StatusNamed(const std::string& name) {
    for (auto& [status, text] : kStatusNames)
        if (name == text) return status;
    return DependencyStatus::UnavailableOther;
}

// Builds an object in the order of the parameters; when a key comes twice, the later value
// replaces the earlier one.
nlohmann::ordered_json Json(const AttributionParameters& parameters) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [key, value] : parameters) j[key] = value;
    return j;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (auto& [s, text] : kStatusNames)
        if (s == status) return text;
    return "UnavailableOther";
}

// ------------------------------------------------------------------------------------ analytics

void AnalyticsSimulator::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    hub_.log().Call(ServiceEventLog::kAnalytics, "CheckAndFixDependencies");
    const AnalyticsProfile& profile = hub_.profile().analytics;
    // The status is fixed at the time of the call and carried into the answer by value.
    const DependencyStatus status = StatusNamed(profile.dependencyStatus);
    hub_.answers().PostAfter(profile.latency, [this, status, done = std::move(done)] {
        // Set before the callback runs, so a callback that calls DefaultApp at once already sees
        // the result. A later check with another status would turn it off again.
        available_ = status == DependencyStatus::Available;
        hub_.log().Event(ServiceEventLog::kAnalytics, "DependencyStatus", {{"status", DependencyStatusName(status)}});
        if (done) done(status);
    });
}

AnalyticsApp AnalyticsSimulator::DefaultApp() {
    hub_.log().Call(ServiceEventLog::kAnalytics, "DefaultApp", {{"valid", available_}});
    // Until a dependency check has answered Available, the app has an empty name and is marked
    // invalid.
    return AnalyticsApp{available_ ? "[DEFAULT]" : "", available_};
}

// Goes through the overload with parameters, so an event without any is logged with an empty
// object.
void AnalyticsSimulator::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsSimulator::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visitor stores each variant alternative under its own JSON type, so numbers stay numbers
    // instead of becoming text.
    for (auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    hub_.log().Call(ServiceEventLog::kAnalytics, "LogEvent", {{"name", name}, {"parameters", params}});
}

void AnalyticsSimulator::SetSessionTimeoutDuration(double seconds) {
    hub_.log().Call(ServiceEventLog::kAnalytics, "SetSessionTimeoutDuration", {{"seconds", seconds}});
}

// ---------------------------------------------------------------------------------- attribution

std::string AttributionParametersText(const AttributionParameters& parameters) {
    // The pairs (a, 1) and (b, 2) give "{a: 1, b: 2}"; an empty list gives "{}".
    std::string out = "{";
    for (std::size_t i = 0; i < parameters.size(); ++i)
        out += (i ? ", " : "") + parameters[i].first + ": " + parameters[i].second;
    return out + "}";
}

const char* AdRevenueNetworkName(AdRevenueNetwork network) {
    switch (network) {
        case AdRevenueNetwork::AdMediation: return "AdMediation";
        case AdRevenueNetwork::DisplayAds: return "DisplayAds";
        case AdRevenueNetwork::Custom: return "Custom";
    }
    return "Custom";
}

void AttributionSimulator::SetHost(const std::string& prefix, const std::string& hostName) {
    hub_.log().Call(ServiceEventLog::kAttribution, "SetHost", {{"prefix", prefix}, {"hostName", hostName}});
}

void AttributionSimulator::SendEvent(const std::string& name, const AttributionParameters& values) {
    hub_.log().Call(ServiceEventLog::kAttribution, "SendEvent", {{"name", name}, {"values", Json(values)}});
}

void AttributionSimulator::StartAdRevenue() {
    hub_.log().Call(ServiceEventLog::kAttribution, "StartAdRevenue");
    // There is no way back: once set, the flag holds for the life of this object.
    adRevenueStarted_ = true;
}

void AttributionSimulator::LogAdRevenue(const std::string& monetizationNetwork, AdRevenueNetwork mediationNetwork,
                                        double revenue, const std::string& currency, const AttributionParameters& extra) {
    // The entry is written whether or not revenue logging was started; its "started" field tells
    // the two cases apart.
    hub_.log().Call(ServiceEventLog::kAttribution, "LogAdRevenue",
                    {{"monetizationNetwork", monetizationNetwork}, {"mediationNetwork", AdRevenueNetworkName(mediationNetwork)},
                     {"revenue", revenue}, {"currency", currency}, {"extra", Json(extra)}, {"started", adRevenueStarted_}});
    if (!adRevenueStarted_) Log::Warning("Attribution (simulated): ad revenue logged before StartAdRevenue is dropped");
}

// ------------------------------------------------------------------------------- game analytics

void GameAnalyticsSimulator::Initialize() {
    // Logged before the flag changes, so "again" is false on the first call and true on later
    // ones.
    hub_.log().Call(ServiceEventLog::kGameAnalytics, "Initialize", {{"again", initialised_}});
    initialised_ = true;
}

}  // namespace engine
