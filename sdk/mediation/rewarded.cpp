// Rewarded: showing, and the SDK's rewarded-video events.
#include "sdk/mediation/rewarded.h"

#include "engine/services/services.h"
#include "sdk/core/qv_config.h"
#include "sdk/core/qv_utils.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/sdk_manager.h"

namespace QuorvaneSDK {

// Shows rewarded videos on request and turns the SDK's reward, close and failure events into true
// or false for the caller. ShowRewarded stores the callback and raises the showing flag; the
// events then answer through InvokeCallBack and lower the flag. Reward and close may arrive in
// either order, so the callback survives a false answer and is dropped on true. ShowRewarded does
// nothing until this method has run.
void Rewarded::InitializeRewardedAds() {
    engine::Ref<Rewarded> self(this);
    engine::AdMediation& sdk = engine::Services::mediation();
    subscriptions_.Join(sdk.OnRewardedVideoAvailable, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Rewarded video available: " + info.adNetwork);
        SDKManager::PushAFEvent(QV_Config::AF_REWARD_API_CALLED);
    });
    subscriptions_.Join(sdk.OnRewardedVideoUnavailable, [] { QV_Utils::LogInfo("Rewarded video unavailable"); });
    subscriptions_.Join(sdk.OnRewardedVideoOpened, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Rewarded video opened: " + info.adNetwork);
        SDKManager::PushAFEvent(QV_Config::AF_REWARD_DISPLAYED);
    });
    subscriptions_.Join(sdk.OnRewardedVideoClosed, [self](const engine::MediationAdInfo& info) {
        if (!self) return;
        QV_Utils::LogInfo("Rewarded video closed: " + info.adNetwork);
        // A close always reports false. If the reward came first, the callback is already cleared
        // and the caller keeps its true; if not, it stays stored for a late reward.
        self->InvokeCallBack(false);
        MediationManager::SetShowingAds(false);
        MediationManager::NoteFullScreenClosed();
    });
    subscriptions_.Join(sdk.OnRewardedVideoRewarded,
                        [self](const engine::MediationPlacement&, const engine::MediationAdInfo& info) {
                            if (!self) return;
                            QV_Utils::LogInfo("Rewarded video rewarded: " + info.adNetwork);
                            QV_Utils::LogInfo("On Reward Received");
                            // The showing flag is left alone here, since the video may still be on
                            // screen; the close event lowers it.
                            self->InvokeCallBack(true);
                        });
    subscriptions_.Join(sdk.OnRewardedVideoShowFailed,
                        [self](const engine::MediationError& error, const engine::MediationAdInfo& info) {
                            if (!self) return;
                            QV_Utils::LogInfo("Rewarded video show failed: " + info.adNetwork + ": " + error.ToString());
                            // No full-screen close is noted, because the video never appeared.
                            self->InvokeCallBack(false);
                            MediationManager::SetShowingAds(false);
                        });
    subscriptions_.Join(sdk.OnRewardedVideoClicked,
                        [](const engine::MediationPlacement&, const engine::MediationAdInfo& info) {
                            QV_Utils::LogInfo("Rewarded video clicked: " + info.adNetwork);
                        });
    QV_Utils::LogInfo("Initialize RewardedAds");
    _isInit = true;
}

void Rewarded::ShowRewarded(AdCallback callBack) {
    if (!_isInit) return;
    // Replaces any callback still kept from an earlier video that ended without a reward.
    _callBack = std::move(callBack);
    // Sent before the availability check, so it also counts requests that find no video.
    SDKManager::PushAFEvent(QV_Config::AF_REWARD_ELIGIBLE);
    engine::AdMediation& sdk = engine::Services::mediation();
    if (sdk.IsRewardedVideoAvailable()) {
        MediationManager::SetShowingAds(true);
        sdk.ShowRewardedVideo();
    } else {
        QV_Utils::LogInfo("Rewarded Ad not ready");
        InvokeCallBack(false);
    }
}

void Rewarded::InvokeCallBack(bool success) {
    // The call uses a copy, and clearing comes before it, so a callback that asks for another
    // video can store a new one without losing it.
    const AdCallback call = _callBack;
    if (success) _callBack = nullptr;
    call(success);
}

}  // namespace QuorvaneSDK
