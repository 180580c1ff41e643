// Reading remote-config values in the caller's type.
#include "engine/services/analytics/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

// Turns the service's text into numbers and booleans, with unusable text reading as 0 or false,
// and names task outcomes. LongValue builds on DoubleValue, so large integers carry only double
// precision.
const char* TaskOutcomeName(TaskOutcome outcome) {
    switch (outcome) {
        case TaskOutcome::Completed: return "Completed";
        case TaskOutcome::Faulted: return "Faulted";
        case TaskOutcome::Cancelled: return "Cancelled";
    }
    return "?";
}

std::optional<double> ConfigValue::AsNumber() const {
    double value = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
#ifdef __EMSCRIPTEN__
    // This libc++ has no floating-point from_chars. strtod in the "C" locale (a browser's only one)
    // reads the same decimal forms once what from_chars refuses is refused first: leading space, a
    // plus sign and hexadecimal.
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') return std::nullopt;
    if (text_.find_first_of("xX") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    value = std::strtod(text_.c_str(), &stop);
    const bool failed = stop != end;
#else
    auto [ptr, ec] = std::from_chars(begin, end, value);
    const bool failed = text_.empty() || ec != std::errc() || ptr != end;
#endif
    if (failed || !std::isfinite(value)) return std::nullopt;
    return value;
}

double ConfigValue::DoubleValue() const { return AsNumber().value_or(0); }

std::int64_t ConfigValue::LongValue() const {
    const double v = DoubleValue();
    // Clamped before the cast: a double outside the 64-bit range has no integer value.
    constexpr double kMax = 9.2233720368547748e18;
    // Truncation goes toward zero: "-3.9" gives -3.
    return std::int64_t(std::clamp(std::trunc(v), -kMax, kMax));
}

std::optional<bool> ConfigValue::AsBoolean() const {
    std::string lower(text_);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"true", "1", "yes", "y", "on"})
        if (lower == word) return true;
    for (const char* word : {"false", "0", "no", "n", "off"})
        if (lower == word) return false;
    return std::nullopt;
}

bool ConfigValue::BooleanValue() const { return AsBoolean().value_or(false); }

}  // namespace engine
