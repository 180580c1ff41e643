// MediationManager: starts the ad mediation SDK once, keeps the showing-ads flag, and shows an
// interstitial when the app comes back to the foreground.
//
// It shares one persistent object with Interstitials, Rewarded and Banner, found when it is created;
// when any is missing an error names it and ads stay off. Nothing starts by itself: the ad start-up
// gate calls Init once consent is settled and the remote switch allows ads.
//
// Resume interstitials: a focus return starts a check 0.5 s of game time later, unless a full-screen
// ad (interstitial, rewarded or app-open) is on screen, resumes are not allowed yet, "resume_ads" is
// off, or a full-screen ad closed less than 1 s (unscaled) ago — the focus coming back from that ad is
// not a return to the game. The first return after Init, and the one after a banner click, show
// nothing (IsSkipResumeAds); a return ignored as an ad's own focus uses that skip up too.
//
// IsShowingAds is raised by each full-screen ad from its show request until it closes or fails to
// show; onAdsStateChange tells the banner views to keep out of the way meanwhile.
#pragma once
#include <vector>

#include "engine/core/runtime_values.h"
#include "engine/content/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/services/mediation/ad_mediation.h"
#include "framework/core/singleton_qv.h"
#include "sdk/analytics/ad_impressions.h"
#include "sdk/core/ad_callback.h"
#include "sdk/core/sdk_subscriptions.h"

template <>
struct engine::EnumNames<engine::MediationBannerPosition> {
    static constexpr std::string_view names[] = {"Top", "Bottom"};
};

namespace QuorvaneSDK {

class Interstitials;
class Rewarded;
class Banner;

class MediationManager : public QV_Singleton<MediationManager> {
public:
    // A full-screen ad is on screen (or asked for): interstitial, rewarded video or app-open ad.
    static inline engine::RuntimeValue<bool> IsShowingAds{false};
    static inline engine::RuntimeValue<bool> IsInitialize{false};
    static inline engine::RuntimeValue<bool> IsSkipResumeAds{false};
    // Resume interstitials are allowed (the stored level is past 1, or a level was started).
    static inline engine::RuntimeValue<bool> CanOpenResume{false};
    // Raised when IsShowingAds changes, with the new value.
    static inline engine::RuntimeValue<engine::Event<bool>> onAdsStateChange;
    // How long after a full-screen ad's close a focus return still belongs to that ad (unscaled s).
    static constexpr float kFocusAfterCloseSeconds = 1.0f;

    // Mediated impressions that arrived before analytics was ready.
    std::vector<AdImpressions::Parameters> _listTempImpressionData;
    engine::Ref<QuorvaneSDK::Interstitials> _interAd;
    engine::Ref<Rewarded> _rewardAd;
    engine::Ref<QuorvaneSDK::Banner> _bannerAd;
    std::string APP_KEY;  // content
    engine::MediationBannerPosition _bannerPosition = engine::MediationBannerPosition::Bottom;  // content
    bool showBanner = true;         // content
    bool isInterstitialAds = true;  // content

    template <class V>
    void Fields(V& v) {
        v("APP_KEY", APP_KEY);
        v("_bannerPosition", _bannerPosition);
        v("showBanner", showBanner);
        v("isInterstitialAds", isInterstitialAds);
    }

    engine::MediationBannerPosition BANNER_POSITION() const { return _bannerPosition; }
    QuorvaneSDK::Interstitials* Interstitials() const { return _interAd.Get(); }

    // Starts the SDK and the three ad kinds; once per run (per Runtime).
    void Init();
    void ShowInterstitials(bool isResume, AdCallback callBack);
    // The Rewarded component used, or none when it is missing.
    Rewarded* ShowRewarded(AdCallback callBack);
    bool IsRewardedAvailable() const;
    void ToggleIsShowingAds(bool isShowing);
    // ToggleIsShowingAds on the instance, if there is one (none is made for it).
    static void SetShowingAds(bool isShowing);
    void ShowBanner(bool isEnable);

    // A full-screen ad (interstitial, rewarded, app-open) closed now.
    static void NoteFullScreenClosed();

    // Mediation SDK impression: the analytics event (held back until analytics is ready) and the
    // attribution revenue record.
    void ImpressionDataReadyEvent(const engine::MediationImpressionData& impressionData);
    void LogAdImpression(const AdImpressions::Parameters& impressionParameters);
    // Sends the held-back impressions once analytics is ready. Joined in Init, which the start-up gate
    // runs after analytics announced itself, so in practice the list is empty by then.
    void OnFirebaseInitSuccess();

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    bool HasCompanions() const;
    engine::Routine ResumeCheck();

    static inline engine::RuntimeValue<float> lastFullScreenClose_{-1e9f};
    SdkSubscriptions subscriptions_;
};

}  // namespace QuorvaneSDK
