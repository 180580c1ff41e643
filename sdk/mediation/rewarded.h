// Rewarded: the mediation SDK's rewarded videos and the caller's success callback.
//
// The caller sees: reward before close → true once; close before reward → false, then true; close
// without a reward → false; a failure → false. A false result keeps the callback for a reward that
// comes after the close; true forgets it. A callback whose owner is gone is dropped, never called.
#pragma once
#include "engine/scene/component.h"
#include "sdk/core/ad_callback.h"
#include "sdk/core/sdk_subscriptions.h"

namespace QuorvaneSDK {

class Rewarded : public engine::Component {
public:
    AdCallback _callBack;
    bool _isInit = false;

    // Joins the SDK's rewarded-video events; the SDK loads videos by itself.
    void InitializeRewardedAds();
    // Shows a video when one is available, else "Rewarded Ad not ready" and callback(false). Nothing at
    // all before initialisation.
    void ShowRewarded(AdCallback callBack);
    void InvokeCallBack(bool success);

protected:
    void OnDestroy() override { subscriptions_.LeaveAll(); }

private:
    SdkSubscriptions subscriptions_;
};

}  // namespace QuorvaneSDK
