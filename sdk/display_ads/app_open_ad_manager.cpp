// AppOpenAdManager: load, show and the ad's events.
#include "sdk/display_ads/app_open_ad_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "sdk/core/qv_utils.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/remote_config/qv_data.h"

namespace QuorvaneSDK {

// Loads one app-open ad at a time and shows it on arrival when the conditions allow. Init starts
// the display-ad SDK, whose answer calls LoadAppOpenAd; OnLoaded then either schedules ReloadAfter
// or stores the ad with its expiry, attaches the handlers and tries ShowAppOpenAd. The app-state
// subscription made in Awake feeds _isForeground, which OnLoaded reads, so it has to exist before
// an ad arrives. Callbacks that use the manager hold an engine::Ref and test it first, because an
// answer can come after the manager is destroyed.
void AppOpenAdManager::Awake() {
    engine::DisplayAds& sdk = engine::Services::displayAds();
    sdk.SetRaiseAdEventsOnMainThread(true);
    engine::Ref<AppOpenAdManager> self(this);
    appState_ = sdk.SubscribeAppStateChanged([self](engine::AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
    subscribed_ = true;
    engine::MarkPersistent(gameObject());
}

void AppOpenAdManager::OnDestroy() {
    if (subscribed_) engine::Services::displayAds().UnsubscribeAppStateChanged(appState_);
    subscribed_ = false;
    // An ad on screen is left to the player: the boot may end under it, and its close must still
    // clear the showing flag. Only an ad that is not up is ended here.
    if (_appOpenAd && !onScreen_) _appOpenAd->Destroy();
    _appOpenAd.reset();
}

// Only records the state. Coming to the foreground does not show an ad by itself, and since
// _isForeground starts false, OnLoaded shows nothing until a foreground change has been heard.
void AppOpenAdManager::OnAppStateChanged(engine::AppState state) {
    QV_Utils::LogInfo(std::string(" AOA: App State changed to : ") + engine::AppStateName(state));
    _isForeground = state == engine::AppState::Foreground;
}

bool AppOpenAdManager::IsAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd() && IsAdTimeValid(); }

void AppOpenAdManager::Init() {
    _isAndroid = true;  // the desktop build stands in for the phone
    QV_Utils::LogInfo(" AOA: Initializing");
    engine::Ref<AppOpenAdManager> self(this);
    engine::Services::displayAds().Initialize([self](const engine::InitializationStatus&) {
        if (!self) return;
        QV_Utils::LogInfo(" AOA: Display ads initialised");
        self->LoadAppOpenAd();
    });
}

void AppOpenAdManager::LoadAppOpenAd() {
    // The old ad is released before the request, so IsAdAvailable is false until OnLoaded stores a
    // new one.
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    QV_Utils::LogInfo(" AOA: Loading the app open ad.");
    // Init sets _isAndroid, so a load after it uses AndroidUnitID; an empty ID falls back to
    // _testUnitId.
    std::string unit = _isAndroid ? AndroidUnitID : IOSUnitID;
    if (unit.empty()) unit = _testUnitId;
    engine::Ref<AppOpenAdManager> self(this);
    engine::Services::displayAds().LoadAppOpenAd(
        unit, {}, [self](std::shared_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error) {
            if (AppOpenAdManager* m = self.Get()) {
                m->OnLoaded(std::move(ad), error);
            } else if (ad) {
                ad->Destroy();  // the boot is over: nobody will show it
            }
        });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error) {
    if (!ad || error) {
        QV_Utils::LogInfo("app open ad failed to load an ad with error : " + (error ? error->ToString() : std::string()));
        if (StopLoopLoadAOA) return;
        failures_ += 1;
        StartRoutine(ReloadAfter(Interstitials::RetryDelay(failures_)));
        QV_Utils::LogInfo("reload open ad");
        return;
    }
    failures_ = 0;
    const engine::ResponseInfo response = ad->GetResponseInfo().value_or(engine::ResponseInfo{});
    // An ordinary load: an info line (the text keeps its "!===>" mark).
    QV_Utils::LogInfo("!===> AOA: App open ad loaded with response : " + response.ToString());
    _expireTime = now() + kValidity;
    _appOpenAd = std::move(ad);
    RegisterEventHandlers(*_appOpenAd);
    if (_isForeground && !_isDisplayed && IsAdAvailable()) ShowAppOpenAd();
}

// Unscaled: the consent form holds the game's time at 0 while the boot waits for this ad.
engine::Routine AppOpenAdManager::ReloadAfter(float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    if (!StopLoopLoadAOA) LoadAppOpenAd();
}

void AppOpenAdManager::ShowAppOpenAd() {
    const bool showOpenAds = QV_Data::GetBoolData("show_open_ads");
    const bool firstOpen = QV_Data::GetBoolData("show_open_ads_first_open");
    const int appOpenCount = AppOpenCount();
    engine::Log::Info(fmt::format("show_open_ads::: {0}", showOpenAds));
    engine::Log::Info(fmt::format("show_open_ads_first_open::: {0}", firstOpen));
    engine::Log::Info(fmt::format("Data.AppOpenCount::: {0}", appOpenCount));
    if (!showOpenAds) return;
    if (!firstOpen && appOpenCount < 2) return;
    if (IsAdAvailable() && IsAdTimeValid()) {
        QV_Utils::LogInfo(" AOA: Showing app open ad.");
        if (IsFinishLoadingScene) {
            QV_Utils::LogInfo(" AOA: Loading done, cancel AOA");
            return;
        }
        engine::Ref<AppOpenAdManager> self(this);
        _appOpenAd->OnAdFullScreenContentClosed.Add([self] {
            if (self) self->OnCloseAOA.Invoke();
        });
        MarkOnScreen(*_appOpenAd);
        _appOpenAd->Show();
    } else if (IsAdTimeValid()) {
        QV_Utils::LogWarning("!===> AOA: App open ad is not ready yet.");
    } else {
        LoadAppOpenAd();
    }
}

// The ad is a full-screen ad on screen from the show request until it closes or fails to open, as
// interstitials and rewarded videos are: no resume interstitial over it, no banner drawn on it. The
// flag's handlers need nothing of the manager, since the ad may outlive it. When another full-screen
// ad is up this one will fail to open, and the flag stays that ad's.
void AppOpenAdManager::MarkOnScreen(engine::AppOpenAd& ad) {
    onScreen_ = true;
    engine::Ref<AppOpenAdManager> self(this);
    auto gone = [self] {
        if (self) self->onScreen_ = false;
    };
    ad.OnAdFullScreenContentClosed.Add(gone);
    ad.OnAdFullScreenContentFailed.Add([gone](const engine::AdError&) { gone(); });
    if (MediationManager::IsShowingAds) return;
    MediationManager::SetShowingAds(true);
    ad.OnAdFullScreenContentClosed.Add([] { MediationManager::SetShowingAds(false); });
    ad.OnAdFullScreenContentFailed.Add([](const engine::AdError&) { MediationManager::SetShowingAds(false); });
}

void AppOpenAdManager::RegisterEventHandlers(engine::AppOpenAd& ad) {
    engine::Ref<AppOpenAdManager> self(this);
    ad.OnAdPaid.Add([self](const std::optional<engine::AdValue>& paid) {
        if (!self || !paid) return;
        // Keeps an exception from the reporting code from escaping into the SDK's event call.
        try {
            self->LogAdImpression(*paid);
            engine::Log::Info(fmt::format("!===> AOA: App open ad paid {0} {1}.", paid->valueMicros,
                                          paid->currencyCode.value_or("")));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AOA: the paid report failed: ") + e.what());
        }
    });
    ad.OnAdImpressionRecorded.Add([] { QV_Utils::LogInfo(" AOA: App open ad recorded an impression."); });
    ad.OnAdClicked.Add([] { QV_Utils::LogInfo(" AOA: App open ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add([self] {
        QV_Utils::LogInfo(" AOA: App open ad full screen content opened.");
        if (self) self->_isDisplayed = true;
    });
    ad.OnAdFullScreenContentClosed.Add([] {
        QV_Utils::LogInfo(" AOA: App open ad full screen content closed.");
        MediationManager::NoteFullScreenClosed();
    });
    ad.OnAdFullScreenContentFailed.Add([self](const engine::AdError& error) {
        QV_Utils::LogWarning("!===> AOA: App open ad failed to open full screen content with error : " + error.ToString());
        // LoadAppOpenAd destroys the ad that could not open before it asks for another.
        if (self) self->LoadAppOpenAd();
    });
}

void AppOpenAdManager::LogAdImpression(const engine::AdValue& adValue) {
    const engine::ResponseInfo response =
        _appOpenAd ? _appOpenAd->GetResponseInfo().value_or(engine::ResponseInfo{}) : engine::ResponseInfo{};
    AdImpressions::ReportDisplayAd(*this, "Open Ads", adValue, response);
}

engine::Routine AppOpenAdManager::SendFirebaseImpression(AdImpressions::Parameters AdParameters, float delay) {
    return AdImpressions::SendWhenReady(std::move(AdParameters), delay);
}

}  // namespace QuorvaneSDK
