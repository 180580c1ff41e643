// MediationManager: start-up, the showing flag, impressions and resume interstitials.
#include "sdk/mediation/mediation_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "sdk/core/qv_config.h"
#include "sdk/core/qv_utils.h"
#include "sdk/firebase/firebase_manager.h"
#include "sdk/mediation/banner.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/rewarded.h"
#include "sdk/remote_config/qv_data.h"

namespace QuorvaneSDK {

// Connects the mediation SDK's events to the interstitial pacing lock and impression reporting,
// and turns a focus return into a resume interstitial. Awake looks up the companions that Init
// insists on; Init joins the events, starts the SDK and then sets up the ad kinds. Impressions
// pass through LogAdImpression, which sends them or holds them until OnFirebaseInitSuccess replays
// them. OnApplicationFocus filters focus returns and leaves the final decision to ResumeCheck,
// which reads the same static flags half a second later.
void MediationManager::Awake() {
    engine::SceneObject& object = gameObject();
    _interAd = object.GetComponent<QuorvaneSDK::Interstitials>();
    _rewardAd = object.GetComponent<Rewarded>();
    _bannerAd = object.GetComponent<QuorvaneSDK::Banner>();
    // The companions sit on this same object, so they persist together with the manager that
    // points to them.
    engine::MarkPersistent(object);
    // Awake only reports; Init makes the refusal. With just Rewarded absent the text reads
    // "missing on its object: Rewarded; ads stay off".
    if (!HasCompanions()) {
        std::string missing;
        if (!_interAd) missing += " Interstitials";
        if (!_rewardAd) missing += " Rewarded";
        if (!_bannerAd) missing += " Banner";
        engine::Log::Error("MediationManager: missing on its object:" + missing + "; ads stay off");
    }
}

bool MediationManager::HasCompanions() const { return _interAd && _rewardAd && _bannerAd; }

void MediationManager::Init() {
    // The flag is static, so a second instance is turned away as well. It is raised only after the
    // companion check, so a refused Init can be tried again.
    if (IsInitialize) return;
    if (!HasCompanions()) {
        engine::Log::Error("MediationManager: Init refused: its ad components are missing");
        return;
    }
    IsInitialize = true;
    IsSkipResumeAds = true;

    // The handlers capture this Ref instead of a bare pointer and test it first, so one that runs
    // once the Ref is empty does nothing.
    engine::Ref<MediationManager> self(this);
    subscriptions_.Join(FirebaseManager::onFirebaseInitSuccess, [self] {
        if (self) self->OnFirebaseInitSuccess();
    });
    engine::AdMediation& sdk = engine::Services::mediation();
    // The pacing timer stands still while a rewarded video is on screen; a video that fails to show
    // was never on screen, so that frees the timer too.
    auto lock = [self](bool locked) {
        if (self && self->_interAd) self->_interAd->IsLockTimer = locked;
    };
    subscriptions_.Join(sdk.OnRewardedVideoOpened, [lock](const engine::MediationAdInfo&) { lock(true); });
    subscriptions_.Join(sdk.OnRewardedVideoClosed, [lock](const engine::MediationAdInfo&) { lock(false); });
    subscriptions_.Join(sdk.OnRewardedVideoShowFailed,
                        [lock](const engine::MediationError&, const engine::MediationAdInfo&) { lock(false); });
    subscriptions_.Join(sdk.OnImpressionDataReady, [self](const engine::MediationImpressionData& data) {
        if (self) self->ImpressionDataReadyEvent(data);
    });
    // Joined before sdk.Init, so a completion raised during that call is still heard.
    subscriptions_.Join(sdk.OnInitializationCompleted, [] { QV_Utils::LogInfo("Init Mediation Completed"); });

    QV_Utils::LogInfo("Initialize Mediation");
    QV_Utils::LogInfo("Validate mediation integration");
    sdk.ValidateIntegration();
    // The SDK hears the outcome the consent flow reached, not a blanket yes.
    sdk.SetConsent(engine::Services::consent().CanRequestAds());
    sdk.SetMetaData("do_not_sell", "false");
    sdk.SetMetaData("is_child_directed", "false");
    QV_Utils::LogInfo("Mediation plug-in version " + sdk.PluginVersion());
    QV_Utils::LogInfo("Mediation init");
    // Consent and metadata are set above this call so that the SDK already has them when it
    // starts.
    sdk.Init(APP_KEY);
    sdk.ShouldTrackNetworkState(true);
    // HasCompanions passed above, so the three pointers are used without another test.
    _rewardAd->InitializeRewardedAds();
    if (isInterstitialAds) _interAd->InitializeInterstitialAds();
    if (showBanner) _bannerAd->InitializeBannerAds();
}

// Without the component the callback is dropped, not answered with false.
void MediationManager::ShowInterstitials(bool isResume, AdCallback callBack) {
    if (_interAd) _interAd->ShowInterstitial(isResume, std::move(callBack));
}

// A returned pointer does not mean a video was shown, only that the request was passed on. With
// nullptr the callback is never called.
Rewarded* MediationManager::ShowRewarded(AdCallback callBack) {
    if (!_rewardAd) return nullptr;
    _rewardAd->ShowRewarded(std::move(callBack));
    return _rewardAd.Get();
}

bool MediationManager::IsRewardedAvailable() const { return engine::Services::mediation().IsRewardedVideoAvailable(); }

void MediationManager::ToggleIsShowingAds(bool isShowing) {
    // Sets rather than flips: repeating the current value raises no event. The flag is written
    // before the event, so a listener that reads it sees the new value.
    if (IsShowingAds == isShowing) return;
    IsShowingAds = isShowing;
    onAdsStateChange->Invoke(isShowing);
}

void MediationManager::SetShowingAds(bool isShowing) {
    // Never makes a bare manager: the app-open ad shows from its own object.
    if (!Exists() && !engine::FindFirstActive<MediationManager>()) return;
    if (MediationManager* manager = Instance()) manager->ToggleIsShowingAds(isShowing);
}

void MediationManager::ShowBanner(bool isEnable) {
    if (_bannerAd) _bannerAd->ShowBanner(isEnable);
}

void MediationManager::NoteFullScreenClosed() { lastFullScreenClose_ = engine::Time::unscaledTime(); }

// ---------------------------------------------------------------------------------------------------
// Impressions
// ---------------------------------------------------------------------------------------------------

void MediationManager::ImpressionDataReadyEvent(const engine::MediationImpressionData& impressionData) {
    QV_Utils::LogInfo("==> Log ads ImpressionDataReadyEvent");
    // Only the analytics half may be held back. The revenue record is made here, outside
    // LogAdImpression, so replaying a held impression does not record its revenue twice.
    LogAdImpression(AdImpressions::MediationParameters(impressionData));
    AdImpressions::LogMediationRevenue(impressionData);
}

void MediationManager::LogAdImpression(const AdImpressions::Parameters& impressionParameters) {
    QV_Utils::LogInfo("==> Log ads LogAdImpression");
    if (FirebaseManager::IsReady()) {
        AdImpressions::Send(impressionParameters);
    } else {
        _listTempImpressionData.push_back(impressionParameters);
    }
}

void MediationManager::OnFirebaseInitSuccess() {
    QV_Utils::LogInfo("==> Log ads OnFirebaseInitSuccess");
    // The list is moved out before the loop because LogAdImpression appends to it again whenever
    // IsReady is still false; looping over the member itself could then invalidate the iterators.
    const std::vector<AdImpressions::Parameters> held = std::move(_listTempImpressionData);
    _listTempImpressionData.clear();
    for (const AdImpressions::Parameters& parameters : held) LogAdImpression(parameters);
}

// ---------------------------------------------------------------------------------------------------
// Resume interstitials
// ---------------------------------------------------------------------------------------------------

void MediationManager::OnApplicationFocus(bool hasFocus) {
    // Comes before the early returns, so the SDK hears of both losing and regaining focus even
    // when no resume ad is considered.
    engine::Services::mediation().OnApplicationPause(!hasFocus);
    if (!hasFocus || IsShowingAds || !CanOpenResume) return;
    if (!QV_Data::GetBoolData(QV_Config::FIREBASE_RESUME_ADS)) return;
    // With a close at 100.0 s, focus at 100.4 s gives 0.4 and stops here, while focus at 101.0 s
    // gives 1.0 and goes on. The start value of -1e9 lets a return pass when no ad has closed yet.
    if (engine::Time::unscaledTime() - lastFullScreenClose_ < kFocusAfterCloseSeconds) {
        // The focus the closing ad hands back is the return a pending skip was meant for (after the
        // start-up that is the app-open ad's): it uses the skip up, as a check would, so the player's
        // next return is not swallowed.
        IsSkipResumeAds = false;
        return;
    }
    StartRoutine(ResumeCheck());
}

engine::Routine MediationManager::ResumeCheck() {
    co_await engine::WaitSeconds(0.5f);
    // The showing flag and the remote switch are read again because either may have changed during
    // the wait.
    if (!IsSkipResumeAds && !IsShowingAds && QV_Data::GetBoolData(QV_Config::FIREBASE_RESUME_ADS))
        ShowInterstitials(true, nullptr);
    // Cleared whether or not an ad was requested: with the skip set, the first check shows nothing
    // and the next one may.
    IsSkipResumeAds = false;
}

void MediationManager::OnDestroy() {
    subscriptions_.LeaveAll();
    QV_Singleton<MediationManager>::OnDestroy();
}

}  // namespace QuorvaneSDK
