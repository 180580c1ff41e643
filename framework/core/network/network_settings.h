// The network addresses of the framework's clock check and connectivity probe, with their defaults,
// and the settings-file reader that overrides them (the command line passes the same keys).
//
// Settings file: UTF-8 text, one "key = value" per line; blank lines and lines starting with '#' are
// skipped; spaces around key and value are trimmed. Keys:
//
//   world_time_address          scheme and host of the world-time service; the clock check asks
//                               <address>/api/ip and reads the member "unixtime" of the JSON answer.
//                               Default http://worldtimeapi.org
//   connectivity_probe_address  the page the connectivity probe asks for. Default http://www.google.com
//
// Outside input goes through Apply (and LoadFile), which takes only http:// and https:// addresses: any
// other value (another scheme, spaces or control characters) is refused with a warning and the address
// in force stays. The setters are for the game's own code and tests and store what they are given;
// the request itself refuses anything but http:// and https:// when it is sent, so no address can make
// the game fetch anything but a web page.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace GameEngine::NetworkSettings {

inline constexpr std::string_view kWorldTimeKey = "world_time_address";
inline constexpr std::string_view kProbeKey = "connectivity_probe_address";
inline constexpr std::string_view kDefaultWorldTimeAddress = "http://worldtimeapi.org";
inline constexpr std::string_view kDefaultProbeAddress = "http://www.google.com";

const std::string& WorldTimeAddress();
const std::string& ProbeAddress();
// A trailing '/' of the world-time address is dropped, as the request path is appended to it.
void SetWorldTimeAddress(std::string_view address);
void SetProbeAddress(std::string_view address);
void ResetToDefaults();

// One setting by key, as a settings-file line or a command-line option gives it. Unknown keys and
// refused values warn and return false.
bool Apply(std::string_view key, std::string_view value);
// Applies every line of the file. Returns false, with a warning, when the file cannot be read; bad
// lines warn (naming the file and line) and are skipped.
bool LoadFile(const std::filesystem::path& path);

}  // namespace GameEngine::NetworkSettings
