// DisplayAdsSimulator: the display-ad SDK in test mode. Banner and MREC views are placeholders on
// the overlay; app-open ads show the full-screen "Test ad" screen. Loads, fill, paid amounts, expiry
// and the app state reported at subscription follow the profile's "displayAds" section; views of
// 300 x 250 dp use its "mrec" entry, every other size its "banner" entry.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/services/display_ads/display_ads.h"
#include "engine/services/simulation/ad_outcomes.h"

namespace engine {

class ServiceSimulators;

class DisplayAdsSimulator : public DisplayAds {
public:
    explicit DisplayAdsSimulator(ServiceSimulators& hub);

    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void Initialize(InitCallback onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, int x, int y) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenLoadCallback callback) override;
    Subscription SubscribeAppStateChanged(AppStateCallback callback) override;
    void UnsubscribeAppStateChanged(Subscription subscription) override;

    // The phone reports the app going to the background or coming back (delivered in the answer phase).
    void ReportAppState(AppState state);
    bool initialised() const { return initialised_; }
    // Views not destroyed yet, oldest first.
    std::vector<std::shared_ptr<BannerView>> liveViews();

    // For the views and ads: the shared pieces of one load.
    ServiceSimulators& hub() { return hub_; }
    AdOutcomes& OutcomesFor(AdSize size);
    AdOutcomes& appOpenOutcomes() { return appOpen_; }
    ResponseInfo NextResponse();
    std::optional<AdValue> PaidValue(const AdKindProfile& kind) const;

private:
    ServiceSimulators& hub_;
    const DisplayAdsProfile& profile_;
    AdOutcomes banner_, mrec_, appOpen_;
    bool initialised_ = false, initCalled_ = false;
    Event<AppState> appState_;
    std::set<std::uint64_t> subscriptions_;
    std::vector<std::weak_ptr<BannerView>> views_;
    int responses_ = 0, viewCount_ = 0, adCount_ = 0;
};

}  // namespace engine
