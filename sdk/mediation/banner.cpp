// Banner: the mediation banner's load, display and events.
#include "sdk/mediation/banner.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "sdk/core/qv_utils.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/mediation_manager.h"

namespace QuorvaneSDK {

// Ties the SDK's banner events to a load-and-retry loop and to one display decision.
// InitializeBannerAds subscribes first and then loads, so the answer to the first load finds its
// handlers. A failure schedules ReloadAfter, which loads again; a success clears the failure
// count. ShowBanner and full-screen state changes both end in Apply, which decides from hidden_
// and MediationManager::IsShowingAds.
float Banner::ConvertPixelsToDp(float /*px*/) { return 390; }

void Banner::InitializeBannerAds() {
    engine::Ref<Banner> self(this);
    engine::AdMediation& sdk = engine::Services::mediation();
    subscriptions_.Join(sdk.OnBannerLoaded, [self](const engine::MediationAdInfo& info) {
        if (!self) return;
        QV_Utils::LogInfo("Banner loaded: " + info.adNetwork);
        self->_retryAttempt = 0;
        self->loaded_ = true;
    });
    subscriptions_.Join(sdk.OnBannerLoadFailed, [self](const engine::MediationError& error) {
        if (!self) return;
        QV_Utils::LogInfo("Banner load failed: " + error.ToString());
        self->_retryAttempt += 1;
        self->loaded_ = false;
        self->StopRoutine(self->reload_);
        // Waits 2 s after the first failure in a row, 4 s after the second and 64 s from the sixth
        // on. The line above stops a reload still waiting, so retries do not pile up.
        self->reload_ = self->StartRoutine(self->ReloadAfter(Interstitials::RetryDelay(self->_retryAttempt)));
    });
    subscriptions_.Join(sdk.OnBannerClicked, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Banner clicked: " + info.adNetwork);
        MediationManager::IsSkipResumeAds = true;
    });
    subscriptions_.Join(sdk.OnBannerScreenPresented, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Banner screen presented: " + info.adNetwork);
    });
    subscriptions_.Join(sdk.OnBannerScreenDismissed, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Banner screen dismissed: " + info.adNetwork);
    });
    subscriptions_.Join(sdk.OnBannerLeftApplication, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Banner left application: " + info.adNetwork);
        MediationManager::IsSkipResumeAds = true;
    });
    // Kept off full-screen ads: hidden while one is up, back after it unless the game hid it.
    subscriptions_.Join(MediationManager::onAdsStateChange, [self](bool) {
        if (self) self->Apply();
    });
    QV_Utils::LogInfo("Initialize BannerAds");
    _isInit = true;
    LoadBanner();
    // A full-screen ad that was already up before the handler joined may bring no change event
    // until it ends, so the banner is hidden here directly.
    if (MediationManager::IsShowingAds) Apply();
}

void Banner::LoadBanner() {
    const float width = ConvertPixelsToDp(0);
    engine::MediationBannerSize size{int(width), kHeightDp, true, "CUSTOM"};
    engine::Log::Info(fmt::format("Banner device width {0}", width));
    const MediationManager* manager = MediationManager::Instance();
    loaded_ = false;  // a new load takes the place of the banner shown
    engine::Services::mediation().LoadBanner(
        size, manager ? manager->BANNER_POSITION() : engine::MediationBannerPosition::Bottom);
}

engine::Routine Banner::ReloadAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    reload_ = {};
    LoadBanner();
}

void Banner::ShowBanner(bool isEnable) {
    // Before initialisation the request is dropped, not remembered: hidden_ keeps its value.
    if (!_isInit) return;
    hidden_ = !isEnable;
    Apply();
}

void Banner::Apply() {
    // hidden_ holds the game's wish apart from the ad state. ShowBanner(true) during a full-screen
    // ad still hides for now, and the state change at its end displays the banner.
    if (hidden_ || MediationManager::IsShowingAds) {
        engine::Services::mediation().HideBanner();
    } else {
        engine::Services::mediation().DisplayBanner();
    }
}

}  // namespace QuorvaneSDK
