// Attribution: the attribution SDK (named in-app events for install attribution) and its ad-revenue
// module (one record per paid impression). Fire-and-forget: nothing answers.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Event values and extra revenue parameters, in the order the caller gives them.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;
// The text form of a parameter list: "{key: value, key: value}".
std::string AttributionParametersText(const AttributionParameters& parameters);

// Which mediation produced a revenue record.
enum class AdRevenueNetwork { AdMediation, DisplayAds, Custom };
const char* AdRevenueNetworkName(AdRevenueNetwork network);  // "AdMediation", "DisplayAds", "Custom"

class Attribution {
public:
    virtual ~Attribution() = default;

    // Which server events go to: `prefix` (may be empty) and the vendor's host name.
    virtual void SetHost(const std::string& prefix, const std::string& hostName) = 0;
    virtual void SendEvent(const std::string& name, const AttributionParameters& values) = 0;

    // Starts the ad-revenue module; records logged before it are dropped (and logged so).
    virtual void StartAdRevenue() = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueNetwork mediationNetwork,
                              double revenue, const std::string& currency, const AttributionParameters& extra) = 0;
};

}  // namespace engine
