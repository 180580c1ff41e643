// AdmobBanner: the display-ad SDK's banner (requested when the lobby opens) and the MREC shown on the
// failed panel after a death, with the banner hidden while the MREC is up.
//
// An MREC serves one failed panel: closing it destroys it and requests the next one at once.
//
// One live view per kind: a new request destroys the view it replaces, and events of a replaced view
// are ignored; a failed load retries (2, 4 ... 64 s of game time) once per kind at a time. A banner asked
// for before the start-up gate opened (Init) is remembered and requested then. Clicks set the
// resume-skip flag, so coming back from an ad's page shows no interstitial.
//
// While a full-screen ad is up (MediationManager::IsShowingAds) neither view is on screen: each is
// hidden when the ad comes (or when it loads under the ad) and shown again after it if it was up or
// was asked for meanwhile.
#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/services/display_ads/ad_types.h"
#include "engine/services/display_ads/banner_view.h"
#include "framework/core/singleton.h"
#include "sdk/analytics/ad_impressions.h"

namespace QuorvaneSDK {

class AdmobBanner : public GameEngine::Core::Extension::Singleton<AdmobBanner> {
public:
    std::string banner_unit;  // content
    std::string mrec_unit;    // content
    std::shared_ptr<engine::BannerView> adBanner;
    std::shared_ptr<engine::BannerView> adMrec;
    int bannerLoadNumber = 0;
    int mrecLoadNumber = 0;
    bool mrecHasLoaded = false;
    bool isShowingAdMREC = false;
    // Ads may be requested; set by the start-up gate.
    bool isInit = false;

    template <class V>
    void Fields(V& v) {
        v("banner_unit", banner_unit);
        v("mrec_unit", mrec_unit);
    }

    // Opens the gate; a banner asked for earlier is requested now.
    void Init();
    void RequestAdBanner();
    void OpenAdBanner();
    void CloseAdBanner();
    // Makes and loads a fresh MREC, hidden; nothing while one has loaded.
    void RequestAdMREC();
    // Shows the loaded MREC in place of the banner; nothing before it has loaded.
    void OpenAdMREC();
    // Destroys the MREC on screen, brings the banner back and requests the next MREC; nothing while
    // no MREC is on screen (a loading one is kept).
    void CloseAdMREC();

    // A paid event of `view`: the impression and revenue reports, with `source` "Banner" or "MREC".
    void LogAdImpression(const std::string& source, engine::BannerView& view, const engine::AdValue& adValue);
    engine::Routine SendFirebaseImpression(AdImpressions::Parameters adParameters, float delay);

    // The views' sizes in dp, for layouts that keep clear of them.
    static constexpr int kMrecWidthDp = 300;
    static constexpr int kMrecHeightDp = 250;

    // Screen pixels per dp at `dpi`: dpi / 160, with 0 or less counting as 160.
    static float PixelsPerDp(float dpi);
    // The MREC's top edge in dp: centred on a screen of `heightPx` pixels at `dpi` (0 or less counts as
    // 160), never above the top.
    static int MrecY(int heightPx, float dpi);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using View = std::shared_ptr<engine::BannerView>;
    // The manager while `view` is still the one in `slot`, else none: events of a replaced view, or
    // of a manager gone, find nothing to act on.
    struct LiveView {
        engine::Ref<AdmobBanner> self;
        std::weak_ptr<engine::BannerView> view;
        View AdmobBanner::*slot;
        AdmobBanner* operator()() const;
    };
    View MakeView(View& slot, const std::string& unit, engine::AdSize size, int y);
    // The handlers a banner and an MREC share: a tap sets the resume-skip flag, a paid event is
    // reported as `source`'s impression.
    static void WatchClicksAndPaid(engine::BannerView& view, const LiveView& live, const char* source);
    engine::Routine Retry(float seconds, void (AdmobBanner::*request)());

    // Whether the view in `slot` comes back when the full-screen ad closes.
    bool& BackAfterFullScreen(const View& slot);
    // Shows the view now, or once the full-screen ad on screen has closed.
    void Reveal(View& slot);
    void Conceal(View& slot);
    // Under a full-screen ad: hides the view, remembering whether it was up.
    void KeepOffFullScreen(View& slot);
    void OnFullScreenAd(bool showing);
    // CloseAdMREC without the next request: leaving the level scene, where the next level asks.
    void PutMrecAway();

    bool bannerWanted_ = false;
    bool bannerBack_ = false, mrecBack_ = false;
    engine::RoutineHandle bannerRetry_{}, mrecRetry_{};
    engine::Subscription sceneLoaded_{}, adsState_{};
};

}  // namespace QuorvaneSDK
