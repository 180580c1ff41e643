// QV_Utils: the prefixed log line and the text-to-bool rule.
#include "sdk/core/qv_utils.h"

#include <string>

#include "engine/core/log.h"

namespace QuorvaneSDK::QV_Utils {

// Joins prefix and message into one string before choosing the log level, and compares text by
// ASCII rules, so the locale plays no part.
void Log(std::string_view message, int type) {
    std::string line = kLogPrefix;
    line += message;
    switch (type) {
        case kLogWarning: engine::Log::Warning(line); break;
        case kLogInfo: engine::Log::Info(line); break;
        default: engine::Log::Error(line); break;
    }
}

bool StringToBool(std::string_view text) {
    // The length test lets the loop index 0 to 3 directly; "TRUE" passes, "true " with a trailing
    // space does not.
    if (text.size() != 4) return false;
    constexpr std::string_view kTrue = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != kTrue[i]) return false;
    }
    return true;
}

}  // namespace QuorvaneSDK::QV_Utils
