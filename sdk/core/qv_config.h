// QV_Config: the monetisation layer's constants: its version, and the texts used as remote-config
// keys, preferences keys and attribution event names.
//
// The version constants, FIREBASE_RATING_LOCATION and the two *_INTERGRATED flags are informational;
// nothing reads them. The misspelt "INTERGRATED" names are the layer's own and are kept, since
// integrations compare against those exact texts.
#pragma once

namespace QuorvaneSDK::QV_Config {

inline constexpr const char* VERSION_NAME = "1.1.9";
inline constexpr int VERSION_CODE = 10;
inline constexpr const char* EXTERNAL_DEPENDENCY_VERSION = "1.2.175";
inline constexpr const char* RELEASE_DATE = "2026-11-20 10:00:00 +07:00";

inline constexpr const char* FIREBASE_ADS_INTER_TIME = "ads_interval";
inline constexpr const char* FIREBASE_RESUME_ADS = "resume_ads";
inline constexpr const char* FIREBASE_RATING_POPUP = "rating_popup";
inline constexpr const char* FIREBASE_RATING_LOCATION = "rating_location";

inline constexpr const char* AF_INTER_ELIGIBLE = "af_inters_ad_eligible";
inline constexpr const char* AF_INTER_API_CALLED = "af_inters_api_called";
inline constexpr const char* AF_INTER_DISPLAYED = "af_inters_displayed";
inline constexpr const char* AF_REWARD_ELIGIBLE = "af_rewarded_ad_eligible";
inline constexpr const char* AF_REWARD_API_CALLED = "af_rewarded_api_called";
inline constexpr const char* AF_REWARD_DISPLAYED = "af_rewarded_ad_displayed";
inline constexpr const char* AF_INTER_DISPLAYED_TIMES = "af_inters_displayed_times";

inline constexpr const char* QV_MEDIATION_INTERGRATED = "QV_MEDIATION_INTERGRATED";
inline constexpr const char* QV_MEDIATION_APS_INTERGRATED = "QV_MEDIATION_APS_INTERGRATED";
inline constexpr const char* MEDIATION_ENABLE_AD = "mediation_enable_ad";

}  // namespace QuorvaneSDK::QV_Config
