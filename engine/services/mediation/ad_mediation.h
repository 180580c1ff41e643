// AdMediation: the ad mediation SDK the game's full-screen ads and mediation banner go through.
//
// Calls return at once; every outcome arrives later as one of the events below, on the main thread,
// in the frame's service-answer phase (never inside the call that caused it). Rewarded videos load by
// themselves once Init has run and again after each show; interstitials and the banner load on request.
// Each event carries the ad network that served (or failed) the ad in its info.
#pragma once
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace engine {

// The ad an event is about.
struct MediationAdInfo {
    std::string adUnit;        // "interstitial", "rewarded_video" or "banner"
    std::string adNetwork;     // the network that served it
    std::string instanceName;
    std::string instanceId;
    std::string auctionId;
    double revenue = 0;        // per impression, in US dollars
    std::string precision;     // how the revenue was found ("BID", "RATE")
};

struct MediationError {
    int code = 0;
    std::string description;
    std::string ToString() const;
};

// The placement a rewarded video was shown for, with its reward.
struct MediationPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

// One paid impression of any mediated ad.
struct MediationImpressionData {
    std::string auctionId;
    std::string adUnit;        // the ad unit kind, as the SDK names it (see MediationAdInfo::adUnit)
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string placement;
    std::string country;
    std::optional<double> revenue;  // absent when the network reported none
    std::string precision;
};

struct MediationBannerSize {
    int width = 320, height = 50;  // dp
    bool adaptive = false;
    std::string description = "CUSTOM";
};

enum class MediationBannerPosition { Top, Bottom };

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Writes the SDK's integration report to the log.
    virtual void ValidateIntegration() = 0;
    // Whether the user agreed to personalised ads. Call before Init.
    virtual void SetConsent(bool consent) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual std::string PluginVersion() = 0;
    // Starts the SDK; raises OnInitializationCompleted later. A second call is ignored (and logged).
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // The app went to (true) or came back from (false) the background.
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Shows the loaded interstitial; without one, raises OnInterstitialShowFailed.
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    // Shows the available rewarded video; without one, raises OnRewardedVideoShowFailed.
    virtual void ShowRewardedVideo() = 0;

    // Loads a banner (a new load replaces the old banner); it is displayed once loaded until HideBanner.
    virtual void LoadBanner(const MediationBannerSize& size, MediationBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // ------------------------------------------------------------------------------------- events
    Event<> OnInitializationCompleted;
    Event<const MediationImpressionData&> OnImpressionDataReady;

    Event<const MediationAdInfo&> OnInterstitialReady;
    Event<const MediationError&> OnInterstitialLoadFailed;
    Event<const MediationAdInfo&> OnInterstitialOpened;
    Event<const MediationAdInfo&> OnInterstitialClicked;
    Event<const MediationAdInfo&> OnInterstitialShowSucceeded;
    Event<const MediationError&, const MediationAdInfo&> OnInterstitialShowFailed;
    Event<const MediationAdInfo&> OnInterstitialClosed;

    Event<const MediationAdInfo&> OnRewardedVideoAvailable;
    Event<> OnRewardedVideoUnavailable;
    Event<const MediationAdInfo&> OnRewardedVideoOpened;
    Event<const MediationAdInfo&> OnRewardedVideoClosed;
    Event<const MediationPlacement&, const MediationAdInfo&> OnRewardedVideoRewarded;
    Event<const MediationError&, const MediationAdInfo&> OnRewardedVideoShowFailed;
    Event<const MediationPlacement&, const MediationAdInfo&> OnRewardedVideoClicked;

    Event<const MediationAdInfo&> OnBannerLoaded;
    Event<const MediationError&> OnBannerLoadFailed;
    Event<const MediationAdInfo&> OnBannerClicked;
    Event<const MediationAdInfo&> OnBannerScreenPresented;
    Event<const MediationAdInfo&> OnBannerScreenDismissed;
    Event<const MediationAdInfo&> OnBannerLeftApplication;
};

}  // namespace engine
