// SDKManager: the two event entry points of the game, and the start of the game-analytics SDK and
// the attribution SDK's ad-revenue module.
//
//   SDKManager::AddTrackingEvent("start_level_3");   analytics (held back until the service is ready)
//   SDKManager::PushAFEvent("completed_level_3");    attribution, at once
//
// The attribution SDK itself is started by its own component in content; this one only names its
// host when created and marks its object persistent.
#pragma once
#include <string>

#include "framework/core/singleton_qv.h"

namespace QuorvaneSDK {

class SDKManager : public QV_Singleton<SDKManager> {
public:
    // The attribution vendor's host name (configuration of that SDK).
    std::string attributionHost = "attribution.example";

    template <class V>
    void Fields(V& v) {
        v("attributionHost", attributionHost);
    }

    // Logs an analytics event through the FirebaseManager. Once that manager's type has closed (it was
    // destroyed) the event is dropped with a warning.
    static void AddTrackingEvent(const std::string& name);
    // Sends an attribution event with no values, then logs its name.
    static void PushAFEvent(const std::string& eventName);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace QuorvaneSDK
