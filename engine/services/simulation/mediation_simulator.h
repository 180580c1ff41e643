// MediationSimulator: the ad mediation SDK in test mode. Interstitials load on request, rewarded
// videos load by themselves after Init and after every show (a failed load retries after
// kRewardedRetrySeconds), the banner is a placeholder at the top or bottom; every outcome follows the
// profile's "mediation" section and arrives in the answer phase.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/mediation/ad_mediation.h"
#include "engine/services/simulation/ad_outcomes.h"

namespace engine {

class ServiceSimulators;

class MediationSimulator : public AdMediation {
public:
    static constexpr double kRewardedRetrySeconds = 10;

    explicit MediationSimulator(ServiceSimulators& hub);

    void ValidateIntegration() override;
    void SetConsent(bool consent) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    std::string PluginVersion() override;
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool track) override;
    void OnApplicationPause(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadBanner(const MediationBannerSize& size, MediationBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    bool initialised() const { return initialised_; }
    // The banner placeholder's id on the overlay (0: none).
    int bannerPlaceholder() const { return bannerPlaceholder_; }

private:
    enum class Slot { Empty, Loading, Ready, Showing };

    const AdKindProfile& Kind(std::string_view adUnit) const;
    MediationAdInfo Info(const char* adUnit);
    void Impression(const MediationAdInfo& info);
    void LoadRewarded();
    void BannerClicked();

    ServiceSimulators& hub_;
    const MediationProfile& profile_;
    AdOutcomes interstitialOutcomes_, rewardedOutcomes_, bannerOutcomes_;
    bool initialised_ = false, initCalled_ = false;
    Slot interstitial_ = Slot::Empty, rewarded_ = Slot::Empty;
    MediationAdInfo interstitialInfo_, rewardedInfo_, bannerInfo_;
    std::uint64_t bannerGeneration_ = 0;
    int bannerPlaceholder_ = 0;
    bool bannerLoaded_ = false, bannerHidden_ = false;
    int auctions_ = 0;
};

}  // namespace engine
