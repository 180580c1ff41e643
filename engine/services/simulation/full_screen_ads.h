// FullScreenAds: the one full-screen test ad a simulated phone can show at a time (interstitial,
// rewarded or app-open), with its countdown, close, reward and the focus reports around it.
//
// Open() runs inside an answer: it reports focus lost, puts the "Test ad" screen up and calls the
// ad's `opened`. When the ad's length has passed (unscaled time) the ad counts as watched; a rewarded
// ad granting "before close" grants then. A timer ad closes itself at that moment; a button ad waits
// for its close button (pressing it earlier closes it unwatched). A press anywhere else on the screen
// is a click on the ad. On close the screen goes and, as
// the profile says, focus comes back before the close event (the event then waits for the next
// answer phase, after the platform delivered the focus), after it, or never; a reward "after close"
// follows in the next answer phase.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/service_profile.h"

namespace engine {

class ServiceSimulators;

struct FullScreenAd {
    std::string sdk;      // the event log's SDK name
    std::string kind;     // "Interstitial", "Rewarded", "App open"
    std::string network;
    double length = 5;
    CloseMode close = CloseMode::Timer;
    FocusTiming focus = FocusTiming::AfterClose;
    bool rewarded = false;
    RewardTiming reward = RewardTiming::BeforeClose;
    std::function<void()> opened, closed, rewardGranted, clicked;
};

class FullScreenAds {
public:
    explicit FullScreenAds(ServiceSimulators& hub) : hub_(hub) {}

    bool showing() const { return showing_; }
    void Open(FullScreenAd ad);
    // The close button: the close runs in the next answer phase.
    void PressClose();
    // A press on the ad itself (anywhere but the close button): its `clicked` in the answer phase.
    void PressAd();
    // Seconds left on the countdown (0 once watched).
    double remaining() const;
    const FullScreenAd& current() const { return ad_; }
    bool watched() const { return watched_; }

private:
    void Watched(std::uint64_t generation);
    void Close();
    void ReportFocus(const std::string& sdk, bool focused);

    ServiceSimulators& hub_;
    FullScreenAd ad_;
    bool showing_ = false, watched_ = false;
    double endsAt_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
