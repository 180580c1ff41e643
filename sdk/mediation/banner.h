// Banner: the mediation SDK's banner, loaded once when the mediation starts (390 × 50 dp, adaptive,
// at the manager's banner position) and retried after 2, 4 ... 64 s of game time when a load fails.
// Clicks and leaving the app for the ad set the resume-skip flag, so coming back shows no interstitial.
// While a full-screen ad is up (MediationManager::IsShowingAds) the banner is hidden; it comes back
// after, unless the game hid it.
#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "sdk/core/sdk_subscriptions.h"

namespace QuorvaneSDK {

class Banner : public engine::Component {
public:
    static constexpr int kHeightDp = 50;

    bool _isInit = false;
    int _retryAttempt = 0;

    void InitializeBannerAds();
    void LoadBanner();
    // Displays (true) or hides (false) the banner once initialised.
    void ShowBanner(bool isEnable);
    // The device width in dp the banner is sized for: always 390.
    static float ConvertPixelsToDp(float px);
    // A banner has loaded and is not hidden by the game: the SDK shows it, but under a full-screen
    // ad (the game's layout keeps clear of it either way, so nothing moves while an ad is up).
    bool isOnScreen() const { return loaded_ && !hidden_; }

protected:
    void OnDestroy() override { subscriptions_.LeaveAll(); }

private:
    engine::Routine ReloadAfter(float seconds);
    // Asks the SDK to display or hide the banner: hidden when the game hid it or a full-screen ad is up.
    void Apply();

    engine::RoutineHandle reload_{};
    SdkSubscriptions subscriptions_;
    bool loaded_ = false, hidden_ = false;
};

}  // namespace QuorvaneSDK
