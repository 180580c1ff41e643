// ISO-8601 reading and writing for the simulated services' clock.
#include "engine/services/service_clock.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

namespace engine {

// Converts between ISO-8601 UTC text and millisecond time points, and offsets a start time by the
// seconds of a run. Text written here reads back to the same time point for years 0000 to 9999, as
// both directions use four-digit years and three-digit milliseconds.
std::string FormatServiceTime(ServiceTimePoint time) {
    using namespace std::chrono;
    // floor, not truncation, keeps the time of day non-negative for times before 1970.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> hms{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()), hms.hours().count(), hms.minutes().count(), hms.seconds().count(),
                       hms.subseconds().count());
}

std::optional<ServiceTimePoint> ParseServiceTime(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, used = 0;
    const std::string t(text);
    // The %n count catches shortened fields: "2026-1-01T00:00:00" fills all six but uses 18
    // characters, not 19.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return std::nullopt;
    std::string_view rest = text.substr(19);
    if (!rest.empty() && rest[0] == '.') {
        // A fraction is exactly three digits plus the Z, so ".25Z" is refused.
        if (rest.size() < 5) return std::nullopt;
        for (int i = 1; i <= 3; ++i) {
            if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
            ms = ms * 10 + (rest[i] - '0');
        }
        rest = rest.substr(4);
    }
    if (rest != "Z") return std::nullopt;
    const year_month_day ymd{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return ServiceTimePoint(sys_days(ymd).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms));
}

ServiceTimePoint ServiceTimeAt(ServiceTimePoint start, double unscaledSeconds) {
    return start + std::chrono::milliseconds(std::llround(unscaledSeconds * 1000.0));
}

}  // namespace engine
