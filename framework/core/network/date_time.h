// DateTime: a calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00 of its
// own wall clock, marked as UTC, local (the device's time zone) or unspecified.
//
// The zero value (tick 0, year 1) stands for "no date-time". Local conversions use the C library's
// time zone (TZ, read by tzset), including its daylight-saving rules; a local wall-clock time that a
// clock change skips or repeats converts as mktime decides.
#pragma once
#include <cstdint>
#include <string>

namespace GameEngine {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 23:59:59.9999999
    // Unix seconds of the first and last whole second the type holds (0001-01-01, 9999-12-31 23:59:59).
    static constexpr std::int64_t kMinUnixSeconds = -kUnixEpochTicks / kTicksPerSecond;
    static constexpr std::int64_t kMaxUnixSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    bool IsZero() const { return ticks == 0; }

    // Seconds rounded to the nearest millisecond (halves away from zero); the kind is kept.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const { return {ticks + days * kTicksPerDay, kind}; }
    // 00:00:00 of the same day, in the same wall-clock reading.
    DateTime Date() const;

    // Unix seconds since 1970-01-01 UTC, whole seconds toward the past. A local value is converted
    // with the device's UTC offset at that moment; UTC and unspecified ones are taken as they read.
    std::int64_t ToUnixSeconds() const;

    static DateTime UtcNow();
    // Both throw engine::ArgumentError for an instant whose date-time (for the local one, as the
    // device's wall clock reads it) lies outside years 1 to 9999.
    static DateTime FromUnixSecondsUtc(std::int64_t seconds);
    // The device's wall clock at that instant, marked local.
    static DateTime FromUnixSecondsLocal(std::int64_t seconds);

    // "yyyy-MM-dd HH:mm:ss", as it reads on its own wall clock.
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
};

// b - a in seconds, with fraction, from the two wall-clock readings.
double SecondsBetween(const DateTime& a, const DateTime& b);

}  // namespace GameEngine
