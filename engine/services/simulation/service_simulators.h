// ServiceSimulators: the simulated SDK set of one run, and the frame phase that delivers their answers.
//
// It is an engine System made on first use (Services' accessors make it): it owns the answer queue,
// the event log, the test-ad overlay, the analytics collector and one simulator per SDK, all set up
// from Services::setup(). Its DeliverAnswers phase (step 5 of the frame) delivers every due answer,
// then lets the remote-config fetches and the collector look at their web requests and refreshes the
// overlay's countdown.
#pragma once
#include <memory>

#include "engine/core/system.h"
#include "engine/services/service_answers.h"
#include "engine/services/service_clock.h"
#include "engine/services/service_event_log.h"
#include "engine/services/services.h"
#include "engine/services/simulation/full_screen_ads.h"
#include "engine/services/simulation/test_ad_overlay.h"

namespace engine {

class MediationSimulator;
class DisplayAdsSimulator;
class AnalyticsSimulator;
class RemoteConfigSimulator;
class AttributionSimulator;
class GameAnalyticsSimulator;
class ConsentSimulator;
class AnalyticsCollector;

class ServiceSimulators : public System {
public:
    ServiceSimulators();
    ~ServiceSimulators() override;

    // Before every other system, so it is also torn down first: its web requests still find the
    // request pump when they go.
    int Order() const override { return -100; }
    void DeliverAnswers() override;

    MediationSimulator& mediation() { return *mediation_; }
    DisplayAdsSimulator& displayAds() { return *displayAds_; }
    AnalyticsSimulator& analytics() { return *analytics_; }
    RemoteConfigSimulator& remoteConfig() { return *remoteConfig_; }
    AttributionSimulator& attribution() { return *attribution_; }
    GameAnalyticsSimulator& gameAnalytics() { return *gameAnalytics_; }
    ConsentSimulator& consent() { return *consent_; }

    const ServiceSetup& setup() const { return setup_; }
    const ServiceProfile& profile() const { return setup_.profile; }
    engine::ServiceAnswers& answers() { return answers_; }
    ServiceEventLog& log() { return log_; }
    TestAdOverlay& overlay() { return overlay_; }
    FullScreenAds& fullScreen() { return fullScreen_; }
    // The services' wall clock: the profile's start plus the unscaled run time.
    ServiceTimePoint Now() const;
    // Where the log file and the remote-config cache live.
    std::filesystem::path DataDirectory() const;

    // ----------------------------------------------------------------------------- test controls
    // The overlay's buttons (null while not on screen), for HeadlessRunner::Tap.
    SceneObject* CloseButton() { return overlay_.closeButton(); }
    SceneObject* AcceptButton() { return overlay_.acceptButton(); }
    SceneObject* DeclineButton() { return overlay_.declineButton(); }
    // True while a full-screen ad or the consent dialog is up.
    bool blocksGame() const;

private:
    ServiceSetup setup_;
    ServiceTimePoint clockStart_{};
    engine::ServiceAnswers answers_;
    ServiceEventLog log_;
    TestAdOverlay overlay_;
    FullScreenAds fullScreen_;
    std::unique_ptr<AnalyticsCollector> collector_;
    std::unique_ptr<MediationSimulator> mediation_;
    std::unique_ptr<DisplayAdsSimulator> displayAds_;
    std::unique_ptr<AnalyticsSimulator> analytics_;
    std::unique_ptr<RemoteConfigSimulator> remoteConfig_;
    std::unique_ptr<AttributionSimulator> attribution_;
    std::unique_ptr<GameAnalyticsSimulator> gameAnalytics_;
    std::unique_ptr<ConsentSimulator> consent_;
};

}  // namespace engine
