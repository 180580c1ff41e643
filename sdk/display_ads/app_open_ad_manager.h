// AppOpenAdManager: the app-open ad shown while the game boots. It loads one as soon as the display-ad
// SDK is ready, keeps it 4 hours, and shows it the moment it loads when the app is in the foreground,
// no app-open ad was displayed yet, the remote switches allow it for this launch and the boot screen is
// still up (IsFinishLoadingScene false).
//
// Failed loads retry after 2, 4 ... 64 s (unscaled: the boot screen may run at time scale 0 under the
// consent form) until StopLoopLoadAOA. The manager lives during the boot only: destroying it destroys
// its loaded ad, and answers that arrive later reach nothing; an ad already on screen stays up until
// the player closes it. While its ad is up it counts as a full-screen ad on screen
// (MediationManager::IsShowingAds). It sits alone on its object, since the boot destroys that object
// at the hand-off.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/services/display_ads/ad_types.h"
#include "engine/services/display_ads/app_open_ad.h"
#include "engine/services/display_ads/display_ads.h"
#include "framework/core/singleton_qv.h"
#include "sdk/analytics/ad_impressions.h"

namespace QuorvaneSDK {

class AppOpenAdManager : public QV_Singleton<AppOpenAdManager> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::chrono::hours kValidity{4};

    std::string _testUnitId = engine::DisplayAds::kTestAppOpenUnitId;  // the network's public test unit
    std::string AndroidUnitID;                  // content
    std::string IOSUnitID;                      // content
    std::chrono::system_clock::time_point _expireTime = std::chrono::system_clock::time_point::min();
    std::shared_ptr<engine::AppOpenAd> _appOpenAd;
    bool _isAndroid = false;
    bool _isDisplayed = false;
    bool _isForeground = false;
    bool StopLoopLoadAOA = false;
    bool IsFinishLoadingScene = false;
    // Raised once per close of a shown ad.
    engine::Event<> OnCloseAOA;

    // How many times the game has started (the boot counts itself); set by the game's set-up.
    static inline std::function<int()> AppOpenCount = [] { return 0; };
    // The local clock the expiry is measured on; tests replace it.
    Clock now = [] { return std::chrono::system_clock::now(); };

    template <class V>
    void Fields(V& v) {
        v("AndroidUnitID", AndroidUnitID);
        v("IOSUnitID", IOSUnitID);
    }

    bool IsAdTimeValid() const { return now() < _expireTime; }
    bool IsAdAvailable() const;

    void Init();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void RegisterEventHandlers(engine::AppOpenAd& ad);
    void OnAppStateChanged(engine::AppState state);
    void LogAdImpression(const engine::AdValue& adValue);
    engine::Routine SendFirebaseImpression(AdImpressions::Parameters AdParameters, float delay);

protected:
    void Awake() override;
    // Does not close the type: a later boot may make a new manager.
    void OnDestroy() override;

private:
    void OnLoaded(std::shared_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error);
    void MarkOnScreen(engine::AppOpenAd& ad);
    engine::Routine ReloadAfter(float seconds);

    int failures_ = 0;
    engine::Subscription appState_{};
    bool subscribed_ = false;
    // The loaded ad was asked to show and has neither closed nor failed to open.
    bool onScreen_ = false;
};

}  // namespace QuorvaneSDK
