// RegisterSdkTypes: the monetisation layer's components and assets.
#include "sdk/register_sdk.h"

#include "engine/content/type_registry.h"
#include "sdk/firebase/firebase_manager.h"
#include "sdk/sdk_manager.h"

void RegisterSdkTypes(engine::TypeRegistry& r) {
    r.Asset<QuorvaneSDK::QV_RemoteConfig>("QV_RemoteConfig");
    r.Component<QuorvaneSDK::FirebaseManager>("QuorvaneSDK.FirebaseManager");
    r.Component<QuorvaneSDK::SDKManager>("QuorvaneSDK.SDKManager");
}
