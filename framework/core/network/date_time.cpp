// DateTime: tick arithmetic, the civil calendar and the C library's local time zone.
#include "framework/core/network/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace GameEngine {
namespace {

using std::chrono::sys_days;

// C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
// differ. A tick count of -1 over 10'000'000 gives 0 - 1 = -1: the moment just before 1970 belongs
// to second -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Wall-clock seconds since 1970-01-01 00:00:00 of a tick count.
std::int64_t WallSeconds(std::int64_t ticks) { return FloorDiv(ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond); }

[[noreturn]] void OutOfRange(std::int64_t seconds) {
    throw engine::ArgumentError(
        fmt::format("Unix time {0} is outside the date-time range (years 1 to 9999)", seconds));
}

// gmtime_r serves purely as a calendar here: the input is already wall-clock seconds, so no zone
// offset may be applied on the way to the fields.
std::tm FieldsOf(std::int64_t wallSeconds) {
    const std::time_t t = std::time_t(wallSeconds);
    std::tm fields{};
    gmtime_r(&t, &fields);
    return fields;
}

}  // namespace

DateTime DateTime::AddSeconds(double seconds) const {
    // The half is added before the cast cuts toward zero: 1.2346 s becomes 1235.1, then 1235 ms,
    // which at 10'000 ticks each adds 12'350'000 ticks.
    const auto millis = std::int64_t(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
    return {ticks + millis * 10'000, kind};
}

DateTime DateTime::Date() const { return {ticks - (ticks % kTicksPerDay), kind}; }

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t wall = WallSeconds(ticks);
    if (kind != DateTimeKind::Local) return wall;
    std::tm fields = FieldsOf(wall);
    fields.tm_isdst = -1;  // let the time zone decide whether daylight saving applies
    // mktime undoes the shift made by FromUnixSecondsLocal: in a zone two hours ahead of UTC, a
    // reading of 1970-01-01 02:00 has wall = 7200 and comes back as 0.
    return std::int64_t(std::mktime(&fields));
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    return {kUnixEpochTicks + since.count(), DateTimeKind::Utc};
}

DateTime DateTime::FromUnixSecondsUtc(std::int64_t seconds) {
    // Checked before the tick arithmetic, which would overflow far out.
    if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds) OutOfRange(seconds);
    return {kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::FromUnixSecondsLocal(std::int64_t seconds) {
    // A time-zone offset is well under a day: a day's margin keeps localtime_r's year in range.
    if (seconds < kMinUnixSeconds - 86'400 || seconds > kMaxUnixSeconds + 86'400) OutOfRange(seconds);
    const std::time_t t = std::time_t(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local) || local.tm_year + 1900 < 1 || local.tm_year + 1900 > 9999) OutOfRange(seconds);
    // The local fields are counted back into seconds as if they were UTC, so the ticks hold the
    // wall-clock reading and not the instant.
    const sys_days day = sys_days(std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday);
    const std::int64_t wall =
        std::int64_t(day.time_since_epoch().count()) * 86'400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return {kUnixEpochTicks + wall * kTicksPerSecond, DateTimeKind::Local};
}

std::string DateTime::ToString() const {
    const std::tm f = FieldsOf(WallSeconds(ticks));
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                       f.tm_min, f.tm_sec);
}

double SecondsBetween(const DateTime& a, const DateTime& b) {
    // Subtracting as integers first keeps small differences: present-day tick counts exceed 2^53,
    // beyond which a double no longer holds every integer. The kinds are not compared.
    return double(b.ticks - a.ticks) / double(DateTime::kTicksPerSecond);
}

}  // namespace GameEngine
