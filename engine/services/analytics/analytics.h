// Analytics: the analytics service (events with optional parameters, session settings) and the
// platform dependency check that must pass before it or its remote configuration is used.
//
// Events are fire-and-forget: the service queues them and never answers. The dependency check answers
// on the main thread in the frame's service-answer phase, never inside the call.
#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableMissing", ...

// The service's app handle; the game keeps it once the dependencies are available.
struct AnalyticsApp {
    std::string name;
    bool valid = false;
    explicit operator bool() const { return valid; }
};

// One event parameter: a text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // Checks (and, where it can, fixes) the platform dependencies; `done` gets the outcome.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The default app; invalid until a check reported Available.
    virtual AnalyticsApp DefaultApp() = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // How long a session lasts without activity before the next event starts a new one.
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
};

}  // namespace engine
