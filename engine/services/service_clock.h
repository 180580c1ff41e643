// The simulated services' wall clock: the profile's start time plus the run's unscaled time, so every
// time an SDK reports (fetch times, throttle ends, expiry) is the same in every run with the same frames.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using ServiceTimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

// ISO-8601 UTC with milliseconds: "2026-01-01T00:00:05.250Z".
std::string FormatServiceTime(ServiceTimePoint time);
// Reads "YYYY-MM-DDTHH:MM:SS[.mmm]Z"; none for anything else.
std::optional<ServiceTimePoint> ParseServiceTime(std::string_view text);

// `start` plus `unscaledSeconds`, to the millisecond.
ServiceTimePoint ServiceTimeAt(ServiceTimePoint start, double unscaledSeconds);

}  // namespace engine
