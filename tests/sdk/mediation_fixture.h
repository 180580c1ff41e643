// The mediation object as content builds it (MediationManager with its three ad components) on the
// simulated SDK, with the analytics manager beside it, at a dyadic frame step.
#pragma once
#include <vector>

#include "engine/services/services.h"
#include "sdk/mediation/banner.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/mediation/rewarded.h"
#include "tests/sdk/sdk_fixture.h"

namespace sdk_test {

class MediationFixture : public SdkFixture {
protected:
    // Boots on `profile`, places the objects, lets analytics start, and runs the mediation start-up.
    void Start(std::string_view profile = "{}", bool init = true) {
        Boot(profile);
        AddManager();
        AddMediation();
        Seconds(2);
        if (init) manager->Init();
    }
    // The mediation object with its three ad components.
    QuorvaneSDK::MediationManager* AddMediation() {
        engine::SceneObject* o = engine::CreateObject("MediationManager");
        o->AddComponent<QuorvaneSDK::Interstitials>();
        o->AddComponent<QuorvaneSDK::Rewarded>();
        o->AddComponent<QuorvaneSDK::Banner>();
        manager = o->AddComponent<QuorvaneSDK::MediationManager>();
        return manager;
    }
    QuorvaneSDK::Interstitials& inter() { return *manager->_interAd; }

    // The mediation SDK's calls and events, as "call:Name" / "event:Name", from entry `from` on.
    std::vector<std::string> Sdk(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto& e = engine::Services::eventLog().entries();
        for (std::size_t i = from; i < e.size(); ++i)
            if (e[i].sdk == engine::ServiceEventLog::kMediation)
                out.push_back(std::string(e[i].direction == engine::ServiceDirection::Call ? "call:" : "event:") + e[i].name);
        return out;
    }
    // Attribution events sent, in order.
    std::vector<std::string> Pushed() const {
        std::vector<std::string> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == engine::ServiceEventLog::kAttribution && e.name == "SendEvent")
                out.push_back(e.params.value("name", std::string()));
        return out;
    }
    std::vector<double> CallTimes(const char* name) const {
        std::vector<double> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == engine::ServiceEventLog::kMediation && e.name == name &&
                e.direction == engine::ServiceDirection::Call)
                out.push_back(e.time);
        return out;
    }

    QuorvaneSDK::MediationManager* manager = nullptr;
};

}  // namespace sdk_test
