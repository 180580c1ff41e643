// QV_Data: reads through the declared defaults.
#include "sdk/remote_config/qv_data.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/platform/preferences_store.h"
#include "sdk/core/qv_config.h"
#include "sdk/core/qv_utils.h"
#include "sdk/firebase/firebase_manager.h"

namespace QuorvaneSDK::QV_Data {

namespace {

// Gives typed access to remote values kept in the preferences store, with the asset's declared
// text as fallback. Each remote read goes through Declared first, so a stored value without a
// declaration is not returned. The display counter and the enable switch bypass that step and use
// the store directly.
engine::PreferencesStore& Store() { return engine::PreferencesStore::Default(); }

// Null means either no FirebaseManager or an undeclared key; both log the same warning.
const RemoteConfigData* Declared(std::string_view key) {
    const RemoteConfigData* entry = nullptr;
    if (FirebaseManager* manager = FirebaseManager::Instance()) entry = manager->GetRemoteConfigData(key);
    if (!entry) QV_Utils::LogWarning(fmt::format("Fetching Remote Config Data Key {0} not found!", key));
    return entry;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

int ParseNumberDefault(std::string_view key, std::string_view text) {
    std::string_view s = Trimmed(text);
    // std::from_chars accepts a minus sign but not a plus, so a leading plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed: " +30 " gives 30, while "30s" stops early and gives 0. A
    // number outside the int range fails through ec.
    if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return value;
    QV_Utils::LogWarning(fmt::format("Remote Config default of {0} is not an integer: \"{1}\"", key, text));
    return 0;
}

int GetIntData(std::string_view key) {
    const RemoteConfigData* entry = Declared(key);
    if (!entry) return 0;
    // The default is parsed even when a stored value exists, so a malformed one warns on each
    // read.
    return Store().GetInt(entry->VariableName, ParseNumberDefault(entry->VariableName, entry->DefaultValue));
}

bool GetBoolData(std::string_view key) {
    const RemoteConfigData* entry = Declared(key);
    if (!entry) return false;
    const int fallback = QV_Utils::BoolToInt(QV_Utils::StringToBool(entry->DefaultValue));
    // Only a stored 1 is true; any other number reads as false.
    return Store().GetInt(entry->VariableName, fallback) == 1;
}

std::optional<std::string> GetStringData(std::string_view key) {
    const RemoteConfigData* entry = Declared(key);
    if (!entry) return std::nullopt;
    return Store().GetString(entry->VariableName, entry->DefaultValue);
}

int AFInterDisplayedTime() { return Store().GetInt(QV_Config::AF_INTER_DISPLAYED_TIMES, 0); }

void SetAFInterDisplayedTime(int value) {
    Store().SetInt(QV_Config::AF_INTER_DISPLAYED_TIMES, value);
    // Saved at once, so the count does not depend on a later save.
    Store().Save();
}

bool MediationEnableAd() { return Store().GetInt(QV_Config::MEDIATION_ENABLE_AD, 1) == 1; }

void SetMediationEnableAd(bool value) {
    Store().SetInt(QV_Config::MEDIATION_ENABLE_AD, QV_Utils::BoolToInt(value));
    Store().Save();
}

}  // namespace QuorvaneSDK::QV_Data
