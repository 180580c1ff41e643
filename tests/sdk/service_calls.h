// Reading one SDK's calls and events back from the service event log.
#pragma once
#include <string_view>
#include <vector>

#include "engine/services/services.h"

namespace sdk_test {

inline constexpr const char* kDisplayAds = engine::ServiceEventLog::kDisplayAds;

// The entries of `sdk` named `name` (calls and events alike), oldest first.
inline std::vector<engine::ServiceLogEntry> Entries(std::string_view sdk, std::string_view name) {
    std::vector<engine::ServiceLogEntry> out;
    for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
        if (e.sdk == sdk && e.name == name) out.push_back(e);
    return out;
}

// When each of those entries happened (service time, seconds).
inline std::vector<double> Times(std::string_view sdk, std::string_view name) {
    std::vector<double> out;
    for (const engine::ServiceLogEntry& e : Entries(sdk, name)) out.push_back(e.time);
    return out;
}

// The delay from each `from` entry to the first `to` entry strictly after it, for the first `count` of them.
inline std::vector<double> DelaysAfter(const std::vector<double>& from, const std::vector<double>& to, std::size_t count) {
    std::vector<double> out;
    for (std::size_t i = 0; i < from.size() && out.size() < count; ++i)
        for (double t : to)
            if (t > from[i]) {
                out.push_back(t - from[i]);
                break;
            }
    return out;
}

}  // namespace sdk_test
