// The run's simulated SDK set and its answer phase.
#include "engine/services/simulation/service_simulators.h"

#include <cmath>

#include "engine/platform/preferences_store.h"
#include "engine/services/simulation/analytics_collector.h"
#include "engine/services/simulation/analytics_simulator.h"
#include "engine/services/simulation/consent_simulator.h"
#include "engine/services/simulation/display_ads_simulator.h"
#include "engine/services/simulation/mediation_simulator.h"
#include "engine/services/simulation/remote_config_simulator.h"

namespace engine {

// setup_ is filled first because the rest of the construction reads it. The log's file and
// listener are set before any simulator is made, so whatever a simulator logs while being made
// reaches both.
ServiceSimulators::ServiceSimulators() : setup_(Services::setup()), fullScreen_(*this) {
    // A start time that does not parse falls back to a default time point instead of failing the
    // run.
    clockStart_ = ParseServiceTime(setup_.profile.clockStart).value_or(ServiceTimePoint{});
    if (setup_.writeFiles) log_.OpenFile(DataDirectory() / "services.jsonl");
    log_.SetEcho(setup_.echoLog);
    if (!setup_.analyticsUrl.empty()) {
        collector_ = std::make_unique<AnalyticsCollector>(setup_.analyticsUrl, setup_.profile.analytics.latency);
        // The listener holds a raw pointer: collector_ is set once, and the simulators made below
        // are destroyed before it because they are declared after it.
        log_.SetListener([c = collector_.get()](const ServiceLogEntry& e) { c->Take(e); });
    }
    mediation_ = std::make_unique<MediationSimulator>(*this);
    displayAds_ = std::make_unique<DisplayAdsSimulator>(*this);
    analytics_ = std::make_unique<AnalyticsSimulator>(*this);
    remoteConfig_ = std::make_unique<RemoteConfigSimulator>(*this);
    attribution_ = std::make_unique<AttributionSimulator>(*this);
    gameAnalytics_ = std::make_unique<GameAnalyticsSimulator>(*this);
    consent_ = std::make_unique<ConsentSimulator>(*this);
}

// The answers hold callbacks into the simulators: they go first.
ServiceSimulators::~ServiceSimulators() { answers_.Clear(); }

// Answers go first: one of them may open or close an ad, and the countdown below then shows that
// state in the same frame.
void ServiceSimulators::DeliverAnswers() {
    answers_.Deliver();
    remoteConfig_->Pump();
    if (collector_) collector_->Pump();
    // Rounded up, so 2.3 seconds left reads 3 and the overlay gets 0 only once no time remains.
    if (fullScreen_.showing()) overlay_.SetCountdown(int(std::ceil(fullScreen_.remaining())));
}

ServiceTimePoint ServiceSimulators::Now() const { return ServiceTimeAt(clockStart_, ServiceAnswers::Now()); }

std::filesystem::path ServiceSimulators::DataDirectory() const {
    return setup_.dataDirectory.empty() ? PreferencesStore::DataDirectory() : setup_.dataDirectory;
}

bool ServiceSimulators::blocksGame() const { return fullScreen_.showing() || overlay_.consentShown(); }

}  // namespace engine
