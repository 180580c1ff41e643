// The simulated ad mediation SDK.
#include "engine/services/simulation/mediation_simulator.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/services/simulation/service_simulators.h"

namespace engine {
namespace {

constexpr const char* kMediationSdk = ServiceEventLog::kMediation;

// The ordered type keeps the keys as written here, so log entries read the same way each time. The
// precision field is left out of the log.
nlohmann::ordered_json Json(const MediationAdInfo& i) {
    return {{"adUnit", i.adUnit}, {"adNetwork", i.adNetwork}, {"instanceName", i.instanceName},
            {"instanceId", i.instanceId}, {"auctionId", i.auctionId}, {"revenue", i.revenue}};
}
nlohmann::ordered_json Json(const MediationError& e) { return {{"code", e.code}, {"description", e.description}}; }

// The answers below bind references to these constants instead of copying them, which works
// because they live as long as the program.
const MediationError kMediationNoFill{509, "No ads to show"};
const MediationError kMediationNotInitialised{510, "Init was not called"};
const MediationError kMediationShowFailed{520, "Show failed"};
const MediationError kMediationBusy{521, "Another full-screen ad is showing"};

}  // namespace

// The outcome members are built from sections of profile_, so profile_ has to be declared ahead of
// them in the class: members initialise in declaration order, whatever the order of this list.
MediationSimulator::MediationSimulator(ServiceSimulators& hub)
    : hub_(hub),
      profile_(hub.profile().mediation),
      interstitialOutcomes_(profile_.interstitial),
      rewardedOutcomes_(profile_.rewarded),
      bannerOutcomes_(profile_.banner) {}

// A string that matches neither of the two names gets the banner section, without an error, so a
// new ad unit needs its own case here.
const AdKindProfile& MediationSimulator::Kind(std::string_view adUnit) const {
    return adUnit == "interstitial" ? profile_.interstitial : adUnit == "rewarded_video" ? profile_.rewarded : profile_.banner;
}

// Called once for each filled load. The counter is shared by the three kinds of ad and raised
// first: if it stood at 4, this ad becomes "auction-5" with instance id "1005", whichever kind it
// is.
MediationAdInfo MediationSimulator::Info(const char* adUnit) {
    ++auctions_;
    MediationAdInfo info;
    info.adUnit = adUnit;
    info.adNetwork = profile_.network;
    info.instanceName = fmt::format("{} {}", profile_.network, adUnit);
    info.instanceId = fmt::format("{}", 1000 + auctions_);
    info.auctionId = fmt::format("auction-{}", auctions_);
    info.revenue = Kind(adUnit).revenue;
    info.precision = "BID";
    return info;
}

void MediationSimulator::Impression(const MediationAdInfo& info) {
    const AdKindProfile& kind = Kind(info.adUnit);
    MediationImpressionData data;
    data.auctionId = info.auctionId;
    data.adUnit = info.adUnit;
    data.adNetwork = info.adNetwork;
    data.instanceName = info.instanceName;
    data.instanceId = info.instanceId;
    data.placement = info.adUnit == "rewarded_video" ? "DefaultRewardedVideo" : "Default";
    data.country = "US";
    if (kind.paid) data.revenue = kind.revenue;
    data.precision = info.precision;
    nlohmann::ordered_json params = Json(info);
    params["revenue"] = data.revenue ? nlohmann::ordered_json(*data.revenue) : nlohmann::ordered_json(nullptr);
    // Logged before the listeners run, as with the other events, so calls a listener makes appear
    // after the event that caused them.
    hub_.log().Event(kMediationSdk, "OnImpressionDataReady", params);
    OnImpressionDataReady.Invoke(data);
}

// ------------------------------------------------------------------------------------ start-up

void MediationSimulator::ValidateIntegration() {
    hub_.log().Call(kMediationSdk, "ValidateIntegration");
    Log::Info("Mediation (simulated): integration valid, adapters: " + profile_.network);
}

void MediationSimulator::SetConsent(bool consent) { hub_.log().Call(kMediationSdk, "SetConsent", {{"consent", consent}}); }

void MediationSimulator::SetMetaData(const std::string& key, const std::string& value) {
    hub_.log().Call(kMediationSdk, "SetMetaData", {{"key", key}, {"value", value}});
}

std::string MediationSimulator::PluginVersion() {
    hub_.log().Call(kMediationSdk, "PluginVersion");
    return "sim-1.0.0";
}

void MediationSimulator::Init(const std::string& appKey) {
    hub_.log().Call(kMediationSdk, "Init", {{"appKey", appKey}});
    // A repeated Init is logged but starts nothing, so completion is raised once. initCalled_ is
    // set at once while initialised_ waits for the latency; the interstitial and banner loads test
    // initCalled_, so they can fill before completion is reported.
    if (initCalled_) return;
    initCalled_ = true;
    hub_.answers().PostAfter(profile_.initLatency, [this] {
        initialised_ = true;
        hub_.log().Event(kMediationSdk, "OnInitializationCompleted");
        OnInitializationCompleted.Invoke();
        // Rewarded ads load without a request from the game. This starts the cycle after the
        // completion listeners have run; each close, failed show or missing fill then starts the
        // next load.
        LoadRewarded();
    });
}

void MediationSimulator::ShouldTrackNetworkState(bool track) {
    hub_.log().Call(kMediationSdk, "ShouldTrackNetworkState", {{"track", track}});
}

void MediationSimulator::OnApplicationPause(bool paused) {
    hub_.log().Call(kMediationSdk, "OnApplicationPause", {{"paused", paused}});
}

// -------------------------------------------------------------------------------- interstitial

void MediationSimulator::LoadInterstitial() {
    hub_.log().Call(kMediationSdk, "LoadInterstitial");
    if (interstitial_ != Slot::Empty) return;  // loading, loaded or on screen already
    interstitial_ = Slot::Loading;
    // The outcome is drawn at the call, not in the answer, so outcomes are used up in the order of
    // the calls. Before Init the && skips the draw, and the profile's sequence does not advance.
    const bool fills = initCalled_ && interstitialOutcomes_.NextLoad();
    hub_.answers().PostAfter(profile_.interstitial.latency, [this, fills] {
        if (!fills) {
            // The slot is freed before the event is raised, so a listener may call
            // LoadInterstitial from inside it and not be turned away by the Slot::Empty test.
            interstitial_ = Slot::Empty;
            const MediationError& error = initCalled_ ? kMediationNoFill : kMediationNotInitialised;
            hub_.log().Event(kMediationSdk, "OnInterstitialLoadFailed", Json(error));
            OnInterstitialLoadFailed.Invoke(error);
            return;
        }
        interstitial_ = Slot::Ready;
        interstitialInfo_ = Info("interstitial");
        hub_.log().Event(kMediationSdk, "OnInterstitialReady", Json(interstitialInfo_));
        OnInterstitialReady.Invoke(interstitialInfo_);
    });
}

bool MediationSimulator::IsInterstitialReady() {
    const bool ready = interstitial_ == Slot::Ready;
    hub_.log().Call(kMediationSdk, "IsInterstitialReady", {{"result", ready}});
    return ready;
}

void MediationSimulator::ShowInterstitial() {
    hub_.log().Call(kMediationSdk, "ShowInterstitial");
    // Whether the ad can be shown is decided in the answer, against the state at that moment; an
    // ad that was ready at the call may have been used by then.
    hub_.answers().PostAfter(0, [this] {
        const MediationAdInfo info = interstitialInfo_;
        const bool busy = hub_.fullScreen().showing();
        // NextShow comes last so that a show outcome is drawn only when an ad is ready and the
        // screen is free. The error below is picked by the same order of tests.
        if (interstitial_ != Slot::Ready || busy || !interstitialOutcomes_.NextShow()) {
            const MediationError& error = interstitial_ != Slot::Ready ? kMediationNoFill : busy ? kMediationBusy : kMediationShowFailed;
            // An ad whose show fails by its outcome is used up and must be loaded again. When
            // another ad is in the way it stays Ready and can be shown later.
            if (interstitial_ == Slot::Ready && !busy) interstitial_ = Slot::Empty;
            nlohmann::ordered_json params = Json(error);
            params["adInfo"] = Json(info);
            hub_.log().Event(kMediationSdk, "OnInterstitialShowFailed", params);
            OnInterstitialShowFailed.Invoke(error, info);
            return;
        }
        // Set before Open, which calls `opened` straight away: a LoadInterstitial made by one of
        // those listeners is then ignored while the ad is up.
        interstitial_ = Slot::Showing;
        FullScreenAd ad;
        ad.sdk = kMediationSdk;
        ad.kind = "Interstitial";
        ad.network = info.adNetwork;
        ad.length = profile_.interstitial.length;
        ad.close = profile_.close;
        ad.focus = profile_.focus;
        ad.opened = [this, info] {
            hub_.log().Event(kMediationSdk, "OnInterstitialOpened", Json(info));
            OnInterstitialOpened.Invoke(info);
            hub_.log().Event(kMediationSdk, "OnInterstitialShowSucceeded", Json(info));
            OnInterstitialShowSucceeded.Invoke(info);
            Impression(info);
        };
        ad.clicked = [this, info] {
            hub_.log().Event(kMediationSdk, "OnInterstitialClicked", Json(info));
            OnInterstitialClicked.Invoke(info);
        };
        ad.closed = [this, info] {
            // Emptied ahead of the event so that a listener can load the next interstitial from
            // inside it.
            interstitial_ = Slot::Empty;
            hub_.log().Event(kMediationSdk, "OnInterstitialClosed", Json(info));
            OnInterstitialClosed.Invoke(info);
        };
        hub_.fullScreen().Open(std::move(ad));
    });
}

// ------------------------------------------------------------------------------------ rewarded

void MediationSimulator::LoadRewarded() {
    if (rewarded_ != Slot::Empty) return;
    rewarded_ = Slot::Loading;
    // No test of initCalled_ is needed: the first call comes from the answer to Init, and the
    // later ones follow from that load or from an ad it made ready.
    const bool fills = rewardedOutcomes_.NextLoad();
    hub_.answers().PostAfter(profile_.rewarded.latency, [this, fills] {
        if (!fills) {
            rewarded_ = Slot::Empty;
            hub_.log().Event(kMediationSdk, "OnRewardedVideoUnavailable");
            OnRewardedVideoUnavailable.Invoke();
            // The slot stays Empty during the wait and the attempts go on until one fills, with
            // the unavailable event raised at each miss.
            hub_.answers().PostAfter(kRewardedRetrySeconds, [this] { LoadRewarded(); });
            return;
        }
        rewarded_ = Slot::Ready;
        rewardedInfo_ = Info("rewarded_video");
        hub_.log().Event(kMediationSdk, "OnRewardedVideoAvailable", Json(rewardedInfo_));
        OnRewardedVideoAvailable.Invoke(rewardedInfo_);
    });
}

bool MediationSimulator::IsRewardedVideoAvailable() {
    const bool available = rewarded_ == Slot::Ready;
    hub_.log().Call(kMediationSdk, "IsRewardedVideoAvailable", {{"result", available}});
    return available;
}

void MediationSimulator::ShowRewardedVideo() {
    hub_.log().Call(kMediationSdk, "ShowRewardedVideo");
    hub_.answers().PostAfter(0, [this] {
        const MediationAdInfo info = rewardedInfo_;
        const bool busy = hub_.fullScreen().showing();
        if (rewarded_ != Slot::Ready || busy || !rewardedOutcomes_.NextShow()) {
            const MediationError& error = rewarded_ != Slot::Ready ? kMediationNoFill : busy ? kMediationBusy : kMediationShowFailed;
            // Only a show that fails by its outcome uses the ad up and starts the next load. A
            // busy screen leaves the ad Ready, and a slot that is loading or empty is left alone,
            // so a load or retry already under way carries on.
            const bool consumed = rewarded_ == Slot::Ready && !busy;
            nlohmann::ordered_json params = Json(error);
            params["adInfo"] = Json(info);
            hub_.log().Event(kMediationSdk, "OnRewardedVideoShowFailed", params);
            OnRewardedVideoShowFailed.Invoke(error, info);
            if (consumed) {
                rewarded_ = Slot::Empty;
                LoadRewarded();
            }
            return;
        }
        rewarded_ = Slot::Showing;
        FullScreenAd ad;
        ad.sdk = kMediationSdk;
        ad.kind = "Rewarded";
        ad.network = info.adNetwork;
        ad.length = profile_.rewarded.length;
        ad.close = profile_.close;
        ad.focus = profile_.focus;
        // FullScreenAds grants nothing unless this flag is set, even when rewardGranted is filled
        // in.
        ad.rewarded = true;
        ad.reward = profile_.reward;
        ad.opened = [this, info] {
            hub_.log().Event(kMediationSdk, "OnRewardedVideoOpened", Json(info));
            OnRewardedVideoOpened.Invoke(info);
            Impression(info);
        };
        // The info is captured by value because a reward given after the close runs later than the
        // LoadRewarded in `closed`, whose answer overwrites rewardedInfo_. The copy keeps the
        // grant tied to the ad that was watched.
        ad.rewardGranted = [this, info] {
            const MediationPlacement placement;
            nlohmann::ordered_json params = Json(info);
            params["placement"] = placement.name;
            params["reward"] = {{"name", placement.rewardName}, {"amount", placement.rewardAmount}};
            hub_.log().Event(kMediationSdk, "OnRewardedVideoRewarded", params);
            OnRewardedVideoRewarded.Invoke(placement, info);
        };
        ad.clicked = [this, info] {
            const MediationPlacement placement;
            nlohmann::ordered_json params = Json(info);
            params["placement"] = placement.name;
            hub_.log().Event(kMediationSdk, "OnRewardedVideoClicked", params);
            OnRewardedVideoClicked.Invoke(placement, info);
        };
        ad.closed = [this, info] {
            // The slot must be emptied before LoadRewarded below, which returns at once for any
            // other state.
            rewarded_ = Slot::Empty;
            hub_.log().Event(kMediationSdk, "OnRewardedVideoClosed", Json(info));
            OnRewardedVideoClosed.Invoke(info);
            LoadRewarded();
        };
        hub_.fullScreen().Open(std::move(ad));
    });
}

// -------------------------------------------------------------------------------------- banner

void MediationSimulator::LoadBanner(const MediationBannerSize& size, MediationBannerPosition position) {
    const bool top = position == MediationBannerPosition::Top;
    hub_.log().Call(kMediationSdk, "LoadBanner", {{"width", size.width}, {"height", size.height}, {"adaptive", size.adaptive},
                                         {"position", top ? "Top" : "Bottom"}});
    // Unlike an interstitial load, a new banner load replaces the old one at once: the placeholder
    // goes before the answer is known, so a load that fails leaves no banner. An id of 0 means
    // there is no placeholder.
    if (bannerPlaceholder_) hub_.overlay().RemovePlaceholder(bannerPlaceholder_);
    bannerPlaceholder_ = 0;
    bannerLoaded_ = false;
    // If a load numbered 3 is followed by one numbered 4 before its answer, the first finds 3
    // against 4 and ends without an event, so only the latest load reports. The replaced load has
    // still drawn its outcome.
    const std::uint64_t generation = ++bannerGeneration_;
    const bool fills = initCalled_ && bannerOutcomes_.NextLoad();
    hub_.answers().PostAfter(profile_.banner.latency, [this, generation, fills, size, top] {
        if (generation != bannerGeneration_) return;  // a later load replaced it
        if (!fills) {
            const MediationError& error = initCalled_ ? kMediationNoFill : kMediationNotInitialised;
            hub_.log().Event(kMediationSdk, "OnBannerLoadFailed", Json(error));
            OnBannerLoadFailed.Invoke(error);
            return;
        }
        bannerLoaded_ = true;
        bannerInfo_ = Info("banner");
        bannerPlaceholder_ = hub_.overlay().AddPlaceholder(
            fmt::format("Test banner {}x{}", size.width, size.height), TestAdOverlay::kBannerColor,
            top ? TestAdOverlay::Anchor::TopCentre : TestAdOverlay::Anchor::BottomCentre, 0, 0, size.width, size.height,
            [this] { BannerClicked(); });
        // The hidden flag outlives a load: after HideBanner a new banner loads and reports
        // OnBannerLoaded but stays out of sight, and the test below then skips its impression.
        hub_.overlay().SetPlaceholderVisible(bannerPlaceholder_, !bannerHidden_);
        hub_.log().Event(kMediationSdk, "OnBannerLoaded", Json(bannerInfo_));
        OnBannerLoaded.Invoke(bannerInfo_);
        if (!bannerHidden_) Impression(bannerInfo_);
    });
}

void MediationSimulator::DisplayBanner() {
    hub_.log().Call(kMediationSdk, "DisplayBanner");
    // Before the load is answered there is no placeholder to change, so only the flag is set; the
    // answer reads it when it adds the banner.
    bannerHidden_ = false;
    if (bannerPlaceholder_) hub_.overlay().SetPlaceholderVisible(bannerPlaceholder_, true);
}

void MediationSimulator::HideBanner() {
    hub_.log().Call(kMediationSdk, "HideBanner");
    bannerHidden_ = true;
    if (bannerPlaceholder_) hub_.overlay().SetPlaceholderVisible(bannerPlaceholder_, false);
}

// The press is tied to the banner it landed on: a LoadBanner made before the answer raises the
// number, and the click is dropped instead of being reported with another ad's info. A click that
// counts raises two events, clicked and then left application.
void MediationSimulator::BannerClicked() {
    const std::uint64_t generation = bannerGeneration_;
    hub_.answers().PostAfter(0, [this, generation] {
        if (generation != bannerGeneration_ || !bannerLoaded_) return;
        hub_.log().Event(kMediationSdk, "OnBannerClicked", Json(bannerInfo_));
        OnBannerClicked.Invoke(bannerInfo_);
        hub_.log().Event(kMediationSdk, "OnBannerLeftApplication", Json(bannerInfo_));
        OnBannerLeftApplication.Invoke(bannerInfo_);
    });
}

}  // namespace engine
