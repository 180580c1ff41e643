// AdmobBanner: views, their events and the MREC's place.
#include "sdk/display_ads/admob_banner.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "sdk/core/qv_utils.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/remote_config/qv_data.h"

namespace QuorvaneSDK {

namespace {

// Manages two ad views, the banner and the MREC, and decides which may be on screen. A request
// puts a new view in its slot and attaches handlers that act only while that view is still there;
// a failed load schedules the same request again. Opening and closing go through Reveal and
// Conceal, which use one flag per slot to put off a show until the full-screen ad ends. Requests
// take effect only after Init: an earlier banner request is remembered, an earlier MREC request is
// dropped.
constexpr int kBannerWidthDp = 256;

// Destroys explicitly because other shared pointers may still hold the view. Emptying the slot
// also makes the old view's handlers fail their LiveView check.
void Drop(std::shared_ptr<engine::BannerView>& view) {
    if (view) view->Destroy();
    view.reset();
}

}  // namespace

void AdmobBanner::Awake() {
    // The MREC must not stay over the lobby: leaving the level scene closes it.
    engine::Ref<AdmobBanner> self(this);
    sceneLoaded_ = engine::SceneManager::SceneLoaded().Add([self](engine::Scene& scene) {
        if (self && scene.name() != "MainScene") self->PutMrecAway();
    });
    adsState_ = MediationManager::onAdsStateChange->Add([self](bool showing) {
        if (self) self->OnFullScreenAd(showing);
    });
}

void AdmobBanner::OnDestroy() {
    engine::SceneManager::SceneLoaded().Remove(sceneLoaded_);
    MediationManager::onAdsStateChange->Remove(adsState_);
    Drop(adBanner);
    Drop(adMrec);
    Singleton<AdmobBanner>::OnDestroy();
}

void AdmobBanner::Init() {
    // Set before the request, which would otherwise only be remembered again.
    isInit = true;
    if (bannerWanted_) RequestAdBanner();
}

float AdmobBanner::PixelsPerDp(float dpi) { return (dpi > 0 ? dpi : 160.f) / 160.f; }

// Works in whole dp, dropping fractions. 1920 px at 320 dpi is 2 px per dp, so 960 dp, and (960 -
// 250) / 2 gives 355. 400 px at 320 dpi is 200 dp; the result of -25 becomes 0.
int AdmobBanner::MrecY(int heightPx, float dpi) {
    const int heightDp = int(float(heightPx) / PixelsPerDp(dpi));
    return std::max(0, (heightDp - kMrecHeightDp) / 2);
}

AdmobBanner::View AdmobBanner::MakeView(View& slot, const std::string& unit, engine::AdSize size, int y) {
    Drop(slot);
    // A return promised to the old view must not bring up its replacement.
    BackAfterFullScreen(slot) = false;
    slot = engine::Services::displayAds().CreateBannerView(unit, size, 0, y);
    return slot;
}

engine::Routine AdmobBanner::Retry(float seconds, void (AdmobBanner::*request)()) {
    co_await engine::WaitSeconds(seconds);
    (this->*request)();
}

// ---------------------------------------------------------------------------------------------------
// Banner
// ---------------------------------------------------------------------------------------------------

void AdmobBanner::RequestAdBanner() {
    if (!isInit) {
        bannerWanted_ = true;
        return;
    }
    // Cleared before the checks below: a request refused because the MREC is up or "show_banner"
    // is off is dropped, not kept for later.
    bannerWanted_ = false;
    if (isShowingAdMREC || !QV_Data::GetBoolData("show_banner")) return;
    // A retry still waiting would later replace the view made here.
    StopRoutine(bannerRetry_);
    View view = MakeView(adBanner, banner_unit, engine::AdSize::LandscapeAnchoredAdaptive(kBannerWidthDp), 0);
    // Each handler acts only while its view is still the live banner.
    const LiveView live{this, view, &AdmobBanner::adBanner};
    view->OnBannerAdLoaded.Add([live] {
        if (AdmobBanner* b = live()) {
            b->bannerLoadNumber = 0;
            // Views show themselves when they load; one that loads under the MREC stays hidden.
            if (b->isShowingAdMREC) b->adBanner->Hide();
            // Must follow the Hide above, since it records the current visibility: a banner hidden
            // for the MREC is then not marked to return after the full-screen ad.
            b->KeepOffFullScreen(b->adBanner);
            QV_Utils::LogInfo("Banner loaded");
        }
    });
    view->OnBannerAdLoadFailed.Add([live](const engine::AdError& error) {
        if (AdmobBanner* b = live()) {
            // Raised before the delay is worked out, so the first failure passes 1 and the second
            // 2. A successful load sets it back to 0.
            b->bannerLoadNumber += 1;
            b->StopRoutine(b->bannerRetry_);
            b->bannerRetry_ = b->StartRoutine(
                b->Retry(Interstitials::RetryDelay(b->bannerLoadNumber), &AdmobBanner::RequestAdBanner));
            QV_Utils::LogInfo("Banner failed to load: " + error.ToString());
        }
    });
    WatchClicksAndPaid(*view, live, "Banner");
    // Loading starts after all handlers are attached, so none of its events can be missed.
    view->LoadAd({});
}

// The view is held weakly because the handlers live inside it, and a shared pointer there would
// keep it alive. The test for a filled slot matters: an empty slot and an expired view are both
// null and would compare equal.
AdmobBanner* AdmobBanner::LiveView::operator()() const {
    AdmobBanner* b = self.Get();
    return b && b->*slot && b->*slot == view.lock() ? b : nullptr;
}

void AdmobBanner::WatchClicksAndPaid(engine::BannerView& view, const LiveView& live, const char* source) {
    view.OnAdClicked.Add([live] {
        if (live()) MediationManager::IsSkipResumeAds = true;
    });
    view.OnAdPaid.Add([live, source](const std::optional<engine::AdValue>& paid) {
        AdmobBanner* b = live();
        // The locked pointer keeps the view alive while its response is read for the report.
        std::shared_ptr<engine::BannerView> v = live.view.lock();
        if (b && v && paid) b->LogAdImpression(source, *v, *paid);
    });
}

// Acts on an existing view only; with an empty slot the call does nothing and is not remembered.
void AdmobBanner::OpenAdBanner() { Reveal(adBanner); }

void AdmobBanner::CloseAdBanner() { Conceal(adBanner); }

// ---------------------------------------------------------------------------------------------------
// MREC
// ---------------------------------------------------------------------------------------------------

void AdmobBanner::RequestAdMREC() {
    // Only a loaded MREC blocks a new request. One still loading is destroyed by MakeView and
    // started afresh.
    if (!isInit || mrecHasLoaded || !QV_Data::GetBoolData("show_mrec_retry")) return;
    QV_Utils::LogInfo("Request MREC");
    StopRoutine(mrecRetry_);
    const int y = MrecY(engine::Application::screenHeight(), engine::Application::dpi());
    View view = MakeView(adMrec, mrec_unit, engine::AdSize::MediumRectangle(), y);
    // Hidden here and again in the loaded handler, because a view shows itself when it loads.
    // OpenAdMREC is what brings it on screen.
    view->Hide();
    const LiveView live{this, view, &AdmobBanner::adMrec};
    view->OnBannerAdLoaded.Add([live] {
        if (AdmobBanner* b = live()) {
            b->mrecLoadNumber = 0;
            b->mrecHasLoaded = true;
            if (!b->isShowingAdMREC) b->adMrec->Hide();
            b->KeepOffFullScreen(b->adMrec);
            QV_Utils::LogInfo("MREC loaded");
        }
    });
    view->OnBannerAdLoadFailed.Add([live](const engine::AdError& error) {
        if (AdmobBanner* b = live()) {
            b->mrecLoadNumber += 1;
            b->StopRoutine(b->mrecRetry_);
            b->mrecRetry_ =
                b->StartRoutine(b->Retry(Interstitials::RetryDelay(b->mrecLoadNumber), &AdmobBanner::RequestAdMREC));
            QV_Utils::LogInfo("MREC failed to load: " + error.ToString());
        }
    });
    WatchClicksAndPaid(*view, live, "MREC");
    view->LoadAd({});
}

void AdmobBanner::OpenAdMREC() {
    if (!adMrec || !mrecHasLoaded) return;
    QV_Utils::LogInfo(fmt::format("Open MREC (loaded {0})", mrecHasLoaded));
    // From here RequestAdBanner refuses, and a banner whose load is still running hides itself on
    // arrival.
    isShowingAdMREC = true;
    // Also cancels the banner's pending return, so the end of a full-screen ad cannot show it
    // beside the MREC.
    Conceal(adBanner);
    Reveal(adMrec);
}

void AdmobBanner::CloseAdMREC() {
    if (!isShowingAdMREC) return;
    // Has to come first: it clears mrecHasLoaded, which would make RequestAdMREC return at once.
    PutMrecAway();
    // The next failed panel's MREC: the request at the set-up of the attempt under this panel came
    // while this one was up and did nothing.
    RequestAdMREC();
}

void AdmobBanner::PutMrecAway() {
    if (!isShowingAdMREC) return;
    QV_Utils::LogInfo("Close MREC");
    // A used MREC is done with: the next request makes and loads a fresh one.
    Drop(adMrec);
    // Drop empties the slot but leaves this flag, so it is cleared separately.
    mrecBack_ = false;
    Reveal(adBanner);
    mrecHasLoaded = false;
    isShowingAdMREC = false;
}

// ---------------------------------------------------------------------------------------------------
// Full-screen ads
// ---------------------------------------------------------------------------------------------------

bool& AdmobBanner::BackAfterFullScreen(const View& slot) { return &slot == &adMrec ? mrecBack_ : bannerBack_; }

void AdmobBanner::Reveal(View& slot) {
    if (!slot) return;
    if (MediationManager::IsShowingAds) {
        // The flag is chosen by the slot's address, so callers must pass the member itself; a copy
        // of the MREC pointer would select the banner's flag.
        BackAfterFullScreen(slot) = true;
    } else {
        slot->Show();
    }
}

void AdmobBanner::Conceal(View& slot) {
    // Cleared even when the slot is empty or the view already hidden, so a close during a
    // full-screen ad overrides an earlier open.
    BackAfterFullScreen(slot) = false;
    if (slot) slot->Hide();
}

void AdmobBanner::KeepOffFullScreen(View& slot) {
    if (!slot || !MediationManager::IsShowingAds) return;
    // Read before Hide, which would otherwise make the answer false.
    BackAfterFullScreen(slot) = slot->isVisible();
    slot->Hide();
}

void AdmobBanner::OnFullScreenAd(bool showing) {
    for (View* slot : {&adBanner, &adMrec}) {
        // The exchange comes before the slot test, so the flag is used up even if the view has
        // been dropped, and one promise gives at most one show.
        if (showing) {
            KeepOffFullScreen(*slot);
        } else if (std::exchange(BackAfterFullScreen(*slot), false) && *slot) {
            (*slot)->Show();
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Impressions
// ---------------------------------------------------------------------------------------------------

void AdmobBanner::LogAdImpression(const std::string& source, engine::BannerView& view, const engine::AdValue& adValue) {
    try {
        // Missing response info is replaced by an empty one, so the paid amount is still reported.
        AdImpressions::ReportDisplayAd(*this, source, adValue, view.GetResponseInfo().value_or(engine::ResponseInfo{}));
    } catch (const std::exception&) {
        // A failing report never reaches the SDK that raised the paid event.
    }
}

engine::Routine AdmobBanner::SendFirebaseImpression(AdImpressions::Parameters adParameters, float delay) {
    return AdImpressions::SendWhenReady(std::move(adParameters), delay);
}

}  // namespace QuorvaneSDK
