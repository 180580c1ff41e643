// RegisterSdkTypes: the monetisation layer's components and assets.
#include "sdk/register_sdk.h"

#include "engine/content/type_registry.h"
#include "sdk/consent/check_qc.h"
#include "sdk/consent/ump_manager.h"
#include "sdk/display_ads/admob_banner.h"
#include "sdk/display_ads/app_open_ad_manager.h"
#include "sdk/firebase/firebase_manager.h"
#include "sdk/mediation/banner.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/mediation/rewarded.h"
#include "sdk/sdk_manager.h"

// Registers the remote-config asset and the ten components of this layer, each under the name that
// content uses for it. The strings are independent of the C++ names, so renaming a class must
// leave its string unchanged.
void RegisterSdkTypes(engine::TypeRegistry& r) {
    r.Asset<QuorvaneSDK::QV_RemoteConfig>("QV_RemoteConfig");
    r.Component<QuorvaneSDK::FirebaseManager>("QuorvaneSDK.FirebaseManager");
    r.Component<QuorvaneSDK::SDKManager>("QuorvaneSDK.SDKManager");
    r.Component<QuorvaneSDK::MediationManager>("QuorvaneSDK.MediationManager");
    r.Component<QuorvaneSDK::Interstitials>("QuorvaneSDK.Interstitials");
    r.Component<QuorvaneSDK::Rewarded>("QuorvaneSDK.Rewarded");
    r.Component<QuorvaneSDK::Banner>("QuorvaneSDK.Banner");
    r.Component<QuorvaneSDK::AdmobBanner>("QuorvaneSDK.AdmobBanner");
    r.Component<QuorvaneSDK::AppOpenAdManager>("QuorvaneSDK.AppOpenAdManager");
    // These two names have no namespace prefix although their classes are in QuorvaneSDK; adding
    // one would change the names content knows them by.
    r.Component<QuorvaneSDK::CheckQC>("CheckQC");
    r.Component<QuorvaneSDK::UMPManager>("UMPManager");
}
