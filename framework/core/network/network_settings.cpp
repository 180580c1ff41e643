// The network addresses, their checks and the settings-file reader.
#include "framework/core/network/network_settings.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace GameEngine::NetworkSettings {
namespace {

// A freshly built value holds the defaults, which is what ResetToDefaults assigns.
struct Addresses {
    std::string worldTime{kDefaultWorldTimeAddress};
    std::string probe{kDefaultProbeAddress};
};

// Built on first use, so the getters also work when called while other globals are still being
// initialised.
Addresses& State() {
    static Addresses addresses;
    return addresses;
}

bool Acceptable(std::string_view address) {
    const bool http = address.starts_with("http://") || address.starts_with("https://");
    if (!http) return false;
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}


// The result is a view into the argument's text, valid only while that text lives and stays
// unchanged.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

// The reference is to the live string: a later setter or reset shows through it, so copy the text
// to keep an old value.
const std::string& WorldTimeAddress() { return State().worldTime; }
const std::string& ProbeAddress() { return State().probe; }

void SetWorldTimeAddress(std::string_view address) {
    while (address.ends_with('/') && !address.ends_with("//")) address.remove_suffix(1);
    State().worldTime = std::string(address);
}

void SetProbeAddress(std::string_view address) { State().probe = std::string(address); }

void ResetToDefaults() { State() = Addresses{}; }

bool Apply(std::string_view key, std::string_view value) {
    if (key != kWorldTimeKey && key != kProbeKey) {
        engine::Log::Warning(fmt::format("Network settings: unknown key \"{}\"", key));
        return false;
    }
    if (!Acceptable(value)) {
        engine::Log::Warning(
            fmt::format("Network settings: {} must be an http:// or https:// address, not \"{}\"", key, value));
        return false;
    }
    if (key == kWorldTimeKey)
        SetWorldTimeAddress(value);
    else
        SetProbeAddress(value);
    return true;
}

bool LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning(fmt::format("Network settings: cannot read {}", path.string()));
        return false;
    }
    std::string line;
    // The count goes up on skipped lines too, so warnings give the line's real position in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        // The first '=' splits the line, so an address may contain more of them, as in a query
        // "?a=1".
        const auto eq = text.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::Warning(fmt::format("Network settings: {}:{}: expected \"key = value\"", path.string(), number));
            continue;
        }
        // Apply has already warned with the reason; this second warning adds the place.
        if (!Apply(Trim(text.substr(0, eq)), Trim(text.substr(eq + 1))))
            engine::Log::Warning(fmt::format("Network settings: {}:{}: line skipped", path.string(), number));
    }
    return true;
}

}  // namespace GameEngine::NetworkSettings
