// SDKManager: entry points and SDK start-up.
#include "sdk/sdk_manager.h"

#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "sdk/core/qv_utils.h"
#include "sdk/firebase/firebase_manager.h"

namespace QuorvaneSDK {

// Names the attribution host once the instance has claimed the service, starts game analytics and
// the ad-revenue module later in Start, and forwards game events, either through the
// FirebaseManager or straight to the attribution service.
void SDKManager::Awake() {
    // An instance whose claim fails must not set the host again with its own value.
    if (!ClaimService()) return;
    engine::Services::attribution().SetHost("", attributionHost);
}

void SDKManager::Start() {
    engine::Services::gameAnalytics().Initialize();
    QV_Utils::LogInfo("Game analytics initialised");
    engine::Services::attribution().StartAdRevenue();
    QV_Utils::LogInfo("Attribution ad revenue started");
}

void SDKManager::AddTrackingEvent(const std::string& name) {
    FirebaseManager* manager = FirebaseManager::Instance();
    if (!manager) {
        QV_Utils::LogWarning("AddTrackingEvent " + name + " dropped: the analytics manager is gone");
        return;
    }
    manager->LogEvent(name);
}

void SDKManager::PushAFEvent(const std::string& eventName) {
    engine::Services::attribution().SendEvent(eventName, {});
    QV_Utils::LogInfo("PushAFEvent: " + eventName);
}

}  // namespace QuorvaneSDK
