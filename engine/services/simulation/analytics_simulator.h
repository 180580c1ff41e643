// AnalyticsSimulator, AttributionSimulator, GameAnalyticsSimulator: the fire-and-forget SDKs in test
// mode. They record every call in the event log (which the analytics collector may forward); only the
// dependency check answers, after the profile's latency, with the profile's status.
#pragma once
#include "engine/services/analytics/analytics.h"
#include "engine/services/attribution/attribution.h"
#include "engine/services/game_analytics/game_analytics.h"

namespace engine {

class ServiceSimulators;

class AnalyticsSimulator : public Analytics {
public:
    explicit AnalyticsSimulator(ServiceSimulators& hub) : hub_(hub) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    AnalyticsApp DefaultApp() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetSessionTimeoutDuration(double seconds) override;

private:
    ServiceSimulators& hub_;
    bool available_ = false;
};

class AttributionSimulator : public Attribution {
public:
    explicit AttributionSimulator(ServiceSimulators& hub) : hub_(hub) {}

    void SetHost(const std::string& prefix, const std::string& hostName) override;
    void SendEvent(const std::string& name, const AttributionParameters& values) override;
    void StartAdRevenue() override;
    void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueNetwork mediationNetwork, double revenue,
                      const std::string& currency, const AttributionParameters& extra) override;

private:
    ServiceSimulators& hub_;
    bool adRevenueStarted_ = false;
};

class GameAnalyticsSimulator : public GameAnalytics {
public:
    explicit GameAnalyticsSimulator(ServiceSimulators& hub) : hub_(hub) {}
    void Initialize() override;
    bool initialised() const { return initialised_; }

private:
    ServiceSimulators& hub_;
    bool initialised_ = false;
};

}  // namespace engine
