// QV_Data: typed reads of remote values, and the layer's two stored counters.
//
// A read finds the key's declaration in the remote-config asset (through the FirebaseManager) and
// returns the value stored in the preferences store under that name, else the declared default,
// parsed anew on every call. A key the asset does not declare reads 0 / false / none with the warning
// "Fetching Remote Config Data Key <key> not found!" on every read, whatever the store holds.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace QuorvaneSDK::QV_Data {

int GetIntData(std::string_view key);
bool GetBoolData(std::string_view key);
std::optional<std::string> GetStringData(std::string_view key);

// Interstitials displayed so far, over all runs ("af_inters_displayed_times", 0 at first).
int AFInterDisplayedTime();
void SetAFInterDisplayedTime(int value);
// "mediation_enable_ad", true unless stored otherwise; nothing in the game uses it.
bool MediationEnableAd();
void SetMediationEnableAd(bool value);

// A NUMBER default as an integer: optional sign and decimal digits within the int range, with spaces
// around allowed. Anything else is 0 and one warning naming the key.
int ParseNumberDefault(std::string_view key, std::string_view text);

}  // namespace QuorvaneSDK::QV_Data
