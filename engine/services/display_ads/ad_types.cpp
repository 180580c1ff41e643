// Text forms of the display-ad SDK's records, and the adaptive banner size.
#include "engine/services/display_ads/ad_types.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

// Formats ad records as text and picks the adaptive banner height from the width alone: 720 dp
// gives 50, 721 gives 90.
AdSize AdSize::LandscapeAnchoredAdaptive(int width) { return {width, width > 720 ? 90 : 50, true}; }

std::string ResponseInfo::ToString() const {
    const auto& a = loadedAdapterResponseInfo;
    // ordered_json keeps the fields in the order written here, where plain json would sort them by
    // key.
    nlohmann::ordered_json j = {{"responseId", responseId},
                                {"mediationAdapterClassName", mediationAdapterClassName},
                                {"loadedAdapterResponseInfo",
                                 {{"adapterClassName", a.adapterClassName}, {"adSourceId", a.adSourceId},
                                  {"adSourceName", a.adSourceName}, {"adSourceInstanceId", a.adSourceInstanceId},
                                  {"adSourceInstanceName", a.adSourceInstanceName}, {"latencyMillis", a.latencyMillis}}}};
    // Without an indent argument dump writes a single line; it throws if a string isn't valid
    // UTF-8.
    return j.dump();
}

std::string AdError::ToString() const { return fmt::format("{} (code {}, domain {})", message, code, domain); }

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace engine
