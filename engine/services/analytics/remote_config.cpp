// Reading remote-config values in the caller's type.
#include "engine/services/analytics/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

const char* TaskOutcomeName(TaskOutcome outcome) {
    switch (outcome) {
        case TaskOutcome::Completed: return "Completed";
        case TaskOutcome::Faulted: return "Faulted";
        case TaskOutcome::Cancelled: return "Cancelled";
    }
    return "?";
}

double ConfigValue::DoubleValue() const {
    double value = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
#ifdef __EMSCRIPTEN__
    // This libc++ has no floating-point from_chars. strtod in the "C" locale (a browser's only one)
    // reads the same decimal forms once what from_chars refuses is refused first: leading space, a
    // plus sign and hexadecimal.
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') return 0;
    if (text_.find_first_of("xX") != std::string::npos) return 0;
    char* stop = nullptr;
    value = std::strtod(text_.c_str(), &stop);
    const char* ptr = stop;
    const bool failed = ptr != end;
#else
    auto [ptr, ec] = std::from_chars(begin, end, value);
    const bool failed = ec != std::errc() || ptr != end;
#endif
    if (failed || !std::isfinite(value)) return 0;
    return value;
}

std::int64_t ConfigValue::LongValue() const {
    const double v = DoubleValue();
    // Clamped before the cast: a double outside the 64-bit range has no integer value.
    constexpr double kMax = 9.2233720368547748e18;
    return std::int64_t(std::clamp(std::trunc(v), -kMax, kMax));
}

bool ConfigValue::BooleanValue() const {
    std::string lower(text_);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "y" || lower == "on";
}

}  // namespace engine
