// A run of the monetisation layer on simulated services: a profile, a fresh preferences file, the
// shipped content, a headless runner at a dyadic frame step (so game times add up exactly), and the
// log lines of the run.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "sdk/firebase/firebase_manager.h"
#include "tests/support/prefs_fixture.h"

namespace sdk_test {

class SdkFixture : public testing_support::PrefsFixture {
protected:
    static constexpr float kFrame = 0.25f;

    // Configures the services from `profile` (JSON) and starts the engine.
    // With `remoteConfigUrl`, the server's values come from that address.
    void Boot(std::string_view profile = "{}", float frameDelta = kFrame, std::string remoteConfigUrl = {}) {
        engine::ServiceSetup setup;
        setup.remoteConfigUrl = std::move(remoteConfigUrl);
        setup.profile = engine::ParseServiceProfile(profile, "test-profile.json");
        setup.writeFiles = false;
        engine::Services::Configure(std::move(setup));
        engine::HeadlessRunner::Options options;
        options.frameDelta = frameDelta;
        runner = std::make_unique<engine::HeadlessRunner>(options);
        GameSetup::Prepare();
    }
    // The analytics manager as content places it.
    QuorvaneSDK::FirebaseManager* AddManager() {
        return engine::CreateObject("FirebaseManager")->AddComponent<QuorvaneSDK::FirebaseManager>();
    }
    void Seconds(float seconds) { runner->Step(int(seconds / runner->options().frameDelta + 0.5f)); }

    // Info lines that have no layer prefix, in order.
    std::vector<std::string> PlainLines() const {
        std::vector<std::string> out;
        for (const std::string& m : log.Messages(engine::LogType::Info))
            if (m.rfind("====>", 0) != 0) out.push_back(m);
        return out;
    }
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == engine::ServiceEventLog::kAnalytics && e.name == "LogEvent")
                out.push_back(e.params.value("name", std::string()));
        return out;
    }

    // The "ad_format" of every "ad_impression" sent, in order.
    static std::vector<std::string> ImpressionFormats() {
        std::vector<std::string> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == engine::ServiceEventLog::kAnalytics && e.name == "LogEvent" &&
                e.params.value("name", std::string()) == "ad_impression")
                out.push_back(e.params["parameters"].value("ad_format", std::string()));
        return out;
    }

    engine::LogCapture log;
    std::unique_ptr<engine::HeadlessRunner> runner;
};

}  // namespace sdk_test
