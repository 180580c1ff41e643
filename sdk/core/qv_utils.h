// QV_Utils: the monetisation layer's log line and its small conversions.
//
// Every line of the layer is written through Log with the prefix "====> Quorvane SDK: ". The type is
// the engine's log-type number: 2 a warning, 3 an info line, anything else an error.
#pragma once
#include <string_view>

namespace QuorvaneSDK::QV_Utils {

inline constexpr int kLogWarning = 2;
inline constexpr int kLogInfo = 3;
inline constexpr const char* kLogPrefix = "====> Quorvane SDK: ";

void Log(std::string_view message, int type);
inline void LogInfo(std::string_view message) { Log(message, kLogInfo); }
inline void LogWarning(std::string_view message) { Log(message, kLogWarning); }

// True exactly for 1.
inline bool IntToBool(int value) { return value == 1; }
inline int BoolToInt(bool value) { return value ? 1 : 0; }
// True when the text in lower case is "true".
bool StringToBool(std::string_view text);

}  // namespace QuorvaneSDK::QV_Utils
