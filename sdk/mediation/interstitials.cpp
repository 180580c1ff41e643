// Interstitials: the pacing timer, the show rule and the SDK's interstitial events.
#include "sdk/mediation/interstitials.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "framework/core/extensions/saturating_int.h"
#include "sdk/core/qv_config.h"
#include "sdk/core/qv_utils.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/remote_config/qv_data.h"
#include "sdk/sdk_manager.h"

namespace QuorvaneSDK {

namespace {

// Paces interstitials, shows them and loads the next one. Update grows timeInter; ShowInterstitial
// compares it with the remote interval, stores the callback and asks the SDK to show. The outcome
// returns through the subscribed events: a close or a failed show runs the callback and lowers the
// ad flag shared through MediationManager, and a close also loads again and restarts the timer.
// InitializeInterstitialAds must run first, since isInit guards both Update and ShowInterstitial.
constexpr int kNumberedDisplays = 20;  // "af_inters_displayed_<k>" for the first 20 of the install

engine::AdMediation& Sdk() { return engine::Services::mediation(); }


}  // namespace

// The count is capped at 6, so the wait doubles and then stays level: 1 failure gives 2 s, 3 give
// 8 s, 6 or more give 64 s.
float Interstitials::RetryDelay(int failures) { return std::pow(2.f, float(std::min(6, failures))); }

void Interstitials::InitializeInterstitialAds() {
    engine::Ref<Interstitials> self(this);
    engine::AdMediation& sdk = Sdk();
    subscriptions_.Join(sdk.OnInterstitialReady, [self](const engine::MediationAdInfo& info) {
        if (!self) return;
        QV_Utils::LogInfo("Interstitial ready: " + info.adNetwork);
        self->retryAttempt = 0;
        SDKManager::PushAFEvent(QV_Config::AF_INTER_API_CALLED);
    });
    subscriptions_.Join(sdk.OnInterstitialLoadFailed, [self](const engine::MediationError& error) {
        if (!self) return;
        QV_Utils::LogInfo("Interstitial load failed: " + error.ToString());
        self->retryAttempt += 1;
        self->StopRoutine(self->reload_);
        self->reload_ = self->StartRoutine(self->ReloadAfter(RetryDelay(self->retryAttempt)));
    });
    subscriptions_.Join(sdk.OnInterstitialOpened, [self](const engine::MediationAdInfo& info) {
        if (!self) return;
        QV_Utils::LogInfo("Interstitial opened: " + info.adNetwork);
        SDKManager::PushAFEvent(QV_Config::AF_INTER_DISPLAYED);
        // Saturating, so a saved count at the largest int stays there instead of overflowing.
        const int count = GameEngine::SaturatingAdd(QV_Data::AFInterDisplayedTime(), 1);  // the save may hold any int
        QV_Data::SetAFInterDisplayedTime(count);
        QV_Utils::LogInfo(fmt::format("ads inters displayed count {0}", count));
        // The 20th display still sends a numbered event; from the 21st only the plain one above
        // goes out.
        if (count <= kNumberedDisplays) SDKManager::PushAFEvent(fmt::format("{0}_{1}", QV_Config::AF_INTER_DISPLAYED, count));
    });
    subscriptions_.Join(sdk.OnInterstitialClicked, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Interstitial clicked: " + info.adNetwork);
    });
    subscriptions_.Join(sdk.OnInterstitialShowSucceeded, [](const engine::MediationAdInfo& info) {
        QV_Utils::LogInfo("Interstitial show succeeded: " + info.adNetwork);
    });
    subscriptions_.Join(sdk.OnInterstitialShowFailed,
                        [self](const engine::MediationError& error, const engine::MediationAdInfo& info) {
                            if (!self) return;
                            QV_Utils::LogInfo("Interstitial show failed: " + info.adNetwork + ": " + error.ToString());
                            self->InvokeCallBack(false);
                            MediationManager::SetShowingAds(false);
                        });
    subscriptions_.Join(sdk.OnInterstitialClosed, [self](const engine::MediationAdInfo& info) {
        if (!self) return;
        QV_Utils::LogInfo("Interstitial closed: " + info.adNetwork);
        self->retryAttempt = 0;
        self->LoadInterstitial();
        self->InvokeCallBack(true);
        // Pacing restarts at the close, so time spent watching the ad does not count towards the
        // next interval.
        self->timeInter = 0;
        MediationManager::SetShowingAds(false);
        MediationManager::NoteFullScreenClosed();
    });
    QV_Utils::LogInfo("Initialize InterstitialAds");
    isInit = true;
    LoadInterstitial();
}

void Interstitials::LoadInterstitial() {
    // A reload still waiting would stack a second load chain on this one.
    StopRoutine(reload_);
    reload_ = {};
    Sdk().LoadInterstitial();
}

engine::Routine Interstitials::ReloadAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Cleared before the load, because LoadInterstitial stops whatever reload_ names, which would
    // be this very routine.
    reload_ = {};
    LoadInterstitial();
}

void Interstitials::Update() {
    if (isInit && !IsLockTimer) timeInter += engine::Time::deltaTime();
}

void Interstitials::ShowInterstitial(bool isResume, AdCallback newCallBack) {
    if (!isInit) return;
    const int interval = QV_Data::GetIntData(QV_Config::FIREBASE_ADS_INTER_TIME);
    engine::Log::Info(fmt::format("ShowInterstitial: {0} .. {1} .. {2}", timeInter, interval, isResume));
    // With timeInter 12.5 and an interval of 30 the request is refused with 17.5 s left; a resume
    // request skips the wait.
    if (timeInter < float(interval) && !isResume) {
        QV_Utils::LogInfo(fmt::format("Interstitial threshold not reacherd {0} sec left", float(interval) - timeInter));
        return;
    }
    // Sent once pacing allows the ad but before readiness is checked, so it also counts requests
    // that find no ad loaded.
    SDKManager::PushAFEvent(QV_Config::AF_INTER_ELIGIBLE);
    callBack = std::move(newCallBack);
    if (Sdk().IsInterstitialReady()) {
        // Raised before the SDK is asked to show, so that a failure answered at once lowers the
        // flag after it was raised, not before.
        MediationManager::SetShowingAds(true);
        Sdk().ShowInterstitial();
    } else {
        InvokeCallBack(false);
        QV_Utils::LogInfo("Interstitial Ad not ready");
    }
}

void Interstitials::InvokeCallBack(bool success) {
    // The member is emptied before the call, so a callback that requests another interstitial can
    // store a new one without it being wiped afterwards.
    AdCallback call = std::move(callBack);
    callBack = nullptr;
    call(success);
}

void Interstitials::OnDestroy() { subscriptions_.LeaveAll(); }

}  // namespace QuorvaneSDK
