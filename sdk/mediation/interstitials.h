// Interstitials: loading, pacing and showing the mediation SDK's interstitials.
//
// Pacing: timeInter counts scaled game time from initialisation, or from the last close, while no
// rewarded video is on screen (IsLockTimer). A non-resume request is refused (a log line, no callback)
// until it reaches the remote "ads_interval". Load failures reload after 2, 4 ... 64 s of game time,
// then every 64 s; a new load cancels a reload still pending.
#pragma once
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/services/mediation/ad_mediation.h"
#include "sdk/core/ad_callback.h"
#include "sdk/core/sdk_subscriptions.h"

namespace QuorvaneSDK {

class Interstitials : public engine::Component {
public:
    int retryAttempt = 0;
    // Game time counted since initialisation or the last close.
    float timeInter = 0;
    // The caller of the interstitial being shown.
    AdCallback callBack;
    bool isInit = false;
    // While true, timeInter stands still (a rewarded video is on screen).
    bool IsLockTimer = false;

    // Joins the SDK's interstitial events and loads the first one.
    void InitializeInterstitialAds();
    // Shows an interstitial when the interval is over (or `isResume`) and one is ready. The callback
    // gets true when it closed, false when none was ready or it failed to show; it is not called at all
    // before initialisation or while the interval runs.
    void ShowInterstitial(bool isResume, AdCallback callBack);
    void LoadInterstitial();
    // Calls the stored callback with `success`, then forgets it.
    void InvokeCallBack(bool success);

    // 2^min(6, failures) seconds.
    static float RetryDelay(int failures);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ReloadAfter(float seconds);

    engine::RoutineHandle reload_{};
    SdkSubscriptions subscriptions_;
};

}  // namespace QuorvaneSDK
