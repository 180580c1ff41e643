// The process's service set-up and the accessors that reach the running engine's SDK set.
#include "engine/services/services.h"

#include "engine/core/runtime.h"
#include "engine/services/simulation/analytics_simulator.h"
#include "engine/services/simulation/consent_simulator.h"
#include "engine/services/simulation/display_ads_simulator.h"
#include "engine/services/simulation/mediation_simulator.h"
#include "engine/services/simulation/remote_config_simulator.h"
#include "engine/services/simulation/service_simulators.h"

namespace engine {
namespace {

// Keeps the process-wide set-up in a function-local static, built on first use, and sends the SDK
// accessors on to the ServiceSimulators system of the current Runtime. Nothing about the
// simulators is cached here: each accessor looks the system up again, so it follows whichever
// Runtime is current.
ServiceSetup& Setup() {
    static ServiceSetup setup;
    return setup;
}

ServiceSimulators& Hub() { return Runtime::Get().GetSystem<ServiceSimulators>(); }

}  // namespace

// Replaces the whole set-up, so fields left at their defaults in the new one also overwrite
// earlier values.
void Services::Configure(ServiceSetup setup) { Setup() = std::move(setup); }
const ServiceSetup& Services::setup() { return Setup(); }

AdMediation& Services::mediation() { return Hub().mediation(); }
DisplayAds& Services::displayAds() { return Hub().displayAds(); }
Analytics& Services::analytics() { return Hub().analytics(); }
RemoteConfig& Services::remoteConfig() { return Hub().remoteConfig(); }
Attribution& Services::attribution() { return Hub().attribution(); }
GameAnalytics& Services::gameAnalytics() { return Hub().gameAnalytics(); }
Consent& Services::consent() { return Hub().consent(); }
ServiceEventLog& Services::eventLog() { return Hub().log(); }
ServiceSimulators& Services::simulators() { return Hub(); }
// The two tests before Hub() let this answer false when there is no Runtime or no simulator system
// yet.
bool Services::blocksGame() { return Runtime::Exists() && Runtime::Get().FindSystem<ServiceSimulators>() && Hub().blocksGame(); }

}  // namespace engine
