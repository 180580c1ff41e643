// The simulated display-ad SDK: its banner views, app-open ads and app-state notifications.
#include "engine/services/simulation/display_ads_simulator.h"

#include <fmt/format.h>

#include "engine/services/simulation/service_simulators.h"

namespace engine {
namespace {

// Plays a display-ad SDK: calls are logged at once, and results reach the game later through the
// hub's answers. DisplayAdsSimulator creates banner views directly and app-open ads when a load
// fills, and lends both its hub, outcome sources and response counter. A banner view goes from
// load to placeholder to impression, with a generation number that discards answers overtaken by a
// newer load or by Destroy. An app-open ad passes its callbacks to the hub's one full-screen slot
// and can open once, before it expires. Views, ads and posted answers refer back to the simulator,
// so it has to outlive them.
constexpr const char* kDisplaySdk = ServiceEventLog::kDisplayAds;

// The errors live as long as the program, so the code below can choose one by reference and pass
// it to handlers without copying.
const AdError kNoFill{3, "display_ads", "No fill."};
const AdError kInvalidUnit{1, "display_ads", "Invalid ad unit id."};
const AdError kNotShowable{10, "display_ads", "The ad has been shown already or has expired."};
const AdError kAnotherAdShowing{11, "display_ads", "Another full-screen ad is showing."};
const AdError kShowFailed{12, "display_ads", "The ad failed to show."};

nlohmann::ordered_json Json(const AdError& e) { return {{"code", e.code}, {"message", e.message}}; }

// No value becomes JSON null. A value without a currency keeps its valueMicros and gets a null
// currencyCode, so the log tells the two cases apart.
nlohmann::ordered_json Json(const std::optional<AdValue>& v) {
    if (!v) return nullptr;
    return {{"valueMicros", v->valueMicros},
            {"currencyCode", v->currencyCode ? nlohmann::ordered_json(*v->currencyCode) : nlohmann::ordered_json(nullptr)}};
}

// Both sides must match exactly: 300 x 250 is an MREC, while 320 x 250 counts as a banner for its
// outcomes, label and colour.
bool IsMrec(AdSize size) { return size.width == 300 && size.height == 250; }

// --------------------------------------------------------------------------------- banner view

class SimBannerView : public BannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    // The view must be owned by a shared_ptr, because LoadAd and the posted answers call
    // shared_from_this.
    SimBannerView(DisplayAdsSimulator& sdk, int id, std::string unit, AdSize size, int x, int y)
        : sdk_(sdk), id_(id), unit_(std::move(unit)), size_(size), x_(x), y_(y) {}

    // May be called again on the same view. The old ad stays on screen until the new load fills,
    // and LoadDone does the rest when the latency has passed.
    void LoadAd(const AdRequest& request) override {
        Call("BannerView.LoadAd", {{"keywords", request.keywords}});
        if (destroyed_) return;
        // With two loads under way the answers carry 1 and 2 while generation_ is 2, so LoadDone
        // ignores the first. An overtaken load raises neither the loaded nor the failed event.
        const std::uint64_t generation = ++generation_;
        AdOutcomes& outcomes = sdk_.OutcomesFor(size_);
        // The outcome is drawn at the call, so the order of the calls decides it, not the order of
        // the answers. An empty unit id fails without using up an outcome.
        const bool fills = !unit_.empty() && outcomes.NextLoad();
        // The answer shares ownership, so the view lives until its load is done even if the game
        // lets go of it.
        sdk_.hub().answers().PostAfter(outcomes.profile().latency, [self = shared_from_this(), generation, fills] {
            self->LoadDone(generation, fills);
        });
    }
    // Before the first filled load this only records the wish: Refresh returns early, and LoadDone
    // applies visible_ later.
    void Show() override {
        Call("BannerView.Show");
        if (destroyed_) return;
        visible_ = true;
        Refresh();
    }
    // The placeholder is kept and only made invisible, so a later Show can reuse it.
    void Hide() override {
        Call("BannerView.Hide");
        if (destroyed_) return;
        visible_ = false;
        Refresh();
    }
    void Destroy() override {
        Call("BannerView.Destroy");
        if (destroyed_) return;
        destroyed_ = true;
        visible_ = false;
        // Makes waiting load and impression answers stale, in addition to the destroyed_ flag they
        // check.
        ++generation_;
        if (placeholder_) sdk_.hub().overlay().RemovePlaceholder(placeholder_);
        placeholder_ = 0;
    }
    // Holds the response of the last load that filled. A later failed load leaves it in place.
    std::optional<ResponseInfo> GetResponseInfo() override { return response_; }
    const std::string& adUnitId() const override { return unit_; }
    AdSize size() const override { return size_; }
    int x() const override { return x_; }
    int y() const override { return y_; }
    // Differs from visible_, which is only the wish: a view shown before its ad has loaded is not
    // visible yet.
    bool isVisible() const override { return visible_ && loaded_ && !destroyed_; }
    bool isDestroyed() const override { return destroyed_; }
    int id() const { return id_; }

private:
    // The view's id is added here, so entries of several views can be told apart in the log.
    void Call(const char* name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
        params["view"] = id_;
        sdk_.hub().log().Call(kDisplaySdk, name, std::move(params));
    }
    void Raise(const char* name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
        params["view"] = id_;
        sdk_.hub().log().Event(kDisplaySdk, name, std::move(params));
    }

    // A failed load returns before any state changes, so an ad from an earlier load stays loaded
    // and on screen.
    void LoadDone(std::uint64_t generation, bool fills) {
        if (destroyed_ || generation != generation_) return;
        if (!fills) {
            const AdError& error = unit_.empty() ? kInvalidUnit : kNoFill;
            Raise("OnBannerAdLoadFailed", Json(error));
            OnBannerAdLoadFailed.Invoke(error);
            return;
        }
        loaded_ = true;
        // Each filled load may count one impression of its own, even though the placeholder is
        // reused.
        impressed_ = false;
        response_ = sdk_.NextResponse();
        // This overrides an earlier Hide: with showOnLoad set, a view hidden while loading appears
        // when the load fills.
        if (sdk_.OutcomesFor(size_).profile().showOnLoad) visible_ = true;
        inLoad_ = true;  // the load's own impression follows the loaded event
        Refresh();
        inLoad_ = false;
        Raise("OnBannerAdLoaded", {{"responseId", response_->responseId}});
        OnBannerAdLoaded.Invoke();
        // Runs after the loaded handlers, which may have changed the view. If they hid or
        // destroyed it, visible_ is false and nothing is counted; if they called Show on a hidden
        // view, Refresh has already set impressed_ and posted the impression.
        Impression();
    }

    // Places, shows or hides the placeholder, and counts the impression of a load the first time
    // it is on screen.
    void Refresh() {
        if (!loaded_) return;
        TestAdOverlay& overlay = sdk_.hub().overlay();
        // Created on the first filled load, even for a hidden view, then reused. Position, size
        // and label are fixed for the life of the view, so they need no update.
        if (!placeholder_) {
            const bool mrec = IsMrec(size_);
            placeholder_ = overlay.AddPlaceholder(
                fmt::format("Test {} {}x{}", mrec ? "MREC" : "banner", size_.width, size_.height),
                mrec ? TestAdOverlay::kMrecColor : TestAdOverlay::kBannerColor, TestAdOverlay::Anchor::TopLeft, x_, y_,
                size_.width, size_.height, [weak = weak_from_this()] {
                    // The overlay keeps this callback, so it holds the view weakly; a shared
                    // pointer here would keep the view alive as long as its placeholder.
                    if (auto self = weak.lock()) self->Clicked();
                });
        }
        overlay.SetPlaceholderVisible(placeholder_, visible_);
        if (visible_ && !impressed_ && !inLoad_) {
            // Shown after a hidden load: the impression follows in the answer phase.
            impressed_ = true;
            // impressed_ is set before posting, so Show, Hide, Show before the answer still posts
            // one impression. Hide does not withdraw it, but Destroy or a new LoadAd does.
            sdk_.hub().answers().PostAfter(0, [self = shared_from_this(), generation = generation_] {
                if (!self->destroyed_ && generation == self->generation_) self->RaiseImpression();
            });
        }
    }

    // The direct path used at the end of a load. Refresh covers the case where the view is shown
    // later.
    void Impression() {
        if (!visible_ || impressed_) return;
        impressed_ = true;
        RaiseImpression();
    }

    void RaiseImpression() {
        Raise("OnAdImpressionRecorded");
        OnAdImpressionRecorded.Invoke();
        // A handler of the impression may destroy the view, and then no paid event may follow.
        if (destroyed_) return;
        // A kind that is not paid still raises OnAdPaid, with an empty value.
        const std::optional<AdValue> value = sdk_.PaidValue(sdk_.OutcomesFor(size_).profile());
        Raise("OnAdPaid", {{"adValue", Json(value)}});
        OnAdPaid.Invoke(value);
    }

    // The press is answered later, so visibility is checked then: a press followed at once by Hide
    // raises no click.
    void Clicked() {
        sdk_.hub().answers().PostAfter(0, [self = shared_from_this()] {
            if (self->destroyed_ || !self->isVisible()) return;
            self->Raise("OnAdClicked");
            self->OnAdClicked.Invoke();
        });
    }

    DisplayAdsSimulator& sdk_;
    int id_;
    std::string unit_;
    AdSize size_;
    int x_, y_;
    bool visible_ = false, loaded_ = false, destroyed_ = false, impressed_ = false, inLoad_ = false;
    // Raised by LoadAd and Destroy. Posted answers carry the number they started with and compare
    // it on arrival.
    std::uint64_t generation_ = 0;
    int placeholder_ = 0;
    std::optional<ResponseInfo> response_;
};

// ------------------------------------------------------------------------------ app-open ad

class SimAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
public:
    SimAppOpenAd(DisplayAdsSimulator& sdk, int id, ResponseInfo response, double expiresAt)
        : sdk_(sdk), id_(id), response_(std::move(response)), expiresAt_(expiresAt) {}

    // Logs the question as a call of the game. Open uses Showable directly, so its own checks
    // leave no such entry.
    bool CanShowAd() override {
        const bool can = Showable();
        Call("AppOpenAd.CanShowAd", {{"result", can}});
        return can;
    }
    // An ad that was shown already or has expired still gets its answer, as a failure event from
    // Open. A destroyed ad gets none.
    void Show() override {
        Call("AppOpenAd.Show");
        if (destroyed_) return;
        sdk_.hub().answers().PostAfter(0, [self = shared_from_this()] { self->Open(); });
    }
    // Only sets the flag. An ad on screen is not closed by this, but Raise drops the events that
    // would still follow.
    void Destroy() override {
        Call("AppOpenAd.Destroy");
        destroyed_ = true;
    }
    std::optional<ResponseInfo> GetResponseInfo() override { return response_; }
    bool isDestroyed() const override { return destroyed_; }

private:
    // The end is exclusive: an ad loaded at 100 with an expiry of 60 can be shown at 159 but not
    // at 160.
    bool Showable() const { return !destroyed_ && !shown_ && ServiceAnswers::Now() < expiresAt_; }

    void Call(const char* name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
        params["ad"] = id_;
        sdk_.hub().log().Call(kDisplaySdk, name, std::move(params));
    }
    // Raises `event` unless the ad was destroyed meanwhile.
    template <class E, class... A>
    void Raise(const char* name, E& event, nlohmann::ordered_json params, const A&... args) {
        if (destroyed_) return;
        params["ad"] = id_;
        sdk_.hub().log().Event(kDisplaySdk, name, std::move(params));
        event.Invoke(args...);
    }

    void Open() {
        if (destroyed_) return;
        FullScreenAds& screen = sdk_.hub().fullScreen();
        // The order matters: NextShow draws an outcome, so it is asked last, and a show refused
        // for expiry or a busy screen uses none up.
        if (!Showable() || screen.showing() || !sdk_.appOpenOutcomes().NextShow()) {
            // Repeats the first two tests to name the cause; if neither holds, the drawn outcome
            // was the failure. shown_ stays false, so the ad can be tried again until it expires.
            const AdError& error = !Showable() ? kNotShowable : screen.showing() ? kAnotherAdShowing : kShowFailed;
            Raise("OnAdFullScreenContentFailed", OnAdFullScreenContentFailed, Json(error), error);
            return;
        }
        // Set before the screen opens, so a second Show already waiting fails as not showable.
        shown_ = true;
        const DisplayAdsProfile& profile = sdk_.hub().profile().displayAds;
        FullScreenAd ad;
        ad.sdk = kDisplaySdk;
        ad.kind = "App open";
        ad.network = response_.loadedAdapterResponseInfo.adSourceName;
        ad.length = profile.appOpen.length;
        ad.close = profile.close;
        ad.focus = profile.focus;
        // The screen holds the ad until it closes, as a phone's ad activity does: the game may drop
        // its reference meanwhile and still hear the close.
        std::shared_ptr<SimAppOpenAd> held = shared_from_this();
        // Raise checks destroyed_ for every event, so a handler that destroys the ad on opening
        // also stops the impression and paid events after it.
        ad.opened = [held] {
            held->Raise("OnAdFullScreenContentOpened", held->OnAdFullScreenContentOpened, nlohmann::ordered_json::object());
            held->Raise("OnAdImpressionRecorded", held->OnAdImpressionRecorded, nlohmann::ordered_json::object());
            const std::optional<AdValue> value = held->sdk_.PaidValue(held->sdk_.hub().profile().displayAds.appOpen);
            held->Raise("OnAdPaid", held->OnAdPaid, {{"adValue", Json(value)}}, value);
        };
        ad.clicked = [held] { held->Raise("OnAdClicked", held->OnAdClicked, nlohmann::ordered_json::object()); };
        ad.closed = [held] {
            held->Raise("OnAdFullScreenContentClosed", held->OnAdFullScreenContentClosed, nlohmann::ordered_json::object());
        };
        screen.Open(std::move(ad));
    }

    DisplayAdsSimulator& sdk_;
    int id_;
    ResponseInfo response_;
    double expiresAt_;
    bool shown_ = false, destroyed_ = false;
};

}  // namespace

// ------------------------------------------------------------------------------------------ SDK

DisplayAdsSimulator::DisplayAdsSimulator(ServiceSimulators& hub)
    : hub_(hub),
      profile_(hub.profile().displayAds),
      banner_(profile_.banner),
      mrec_(profile_.mrec),
      appOpen_(profile_.appOpen) {}

// Views of one class share one source, so loads of several banners draw from it in the order of
// their calls.
AdOutcomes& DisplayAdsSimulator::OutcomesFor(AdSize size) { return IsMrec(size) ? mrec_ : banner_; }

// Banner views and app-open ads share the counter and only filled loads reach it: the first gives
// sim-response-1 and sim-instance-1, the next the number 2.
ResponseInfo DisplayAdsSimulator::NextResponse() {
    ++responses_;
    ResponseInfo info;
    info.responseId = fmt::format("sim-response-{}", responses_);
    info.mediationAdapterClassName = "SimulatedAdapter";
    info.loadedAdapterResponseInfo.adapterClassName = "SimulatedAdapter";
    info.loadedAdapterResponseInfo.adSourceName = profile_.network;
    info.loadedAdapterResponseInfo.adSourceId = "sim-source-1";
    info.loadedAdapterResponseInfo.adSourceInstanceName = profile_.network + " (test)";
    info.loadedAdapterResponseInfo.adSourceInstanceId = fmt::format("sim-instance-{}", responses_);
    info.loadedAdapterResponseInfo.latencyMillis = 0;
    return info;
}

std::optional<AdValue> DisplayAdsSimulator::PaidValue(const AdKindProfile& kind) const {
    if (!kind.paid) return std::nullopt;
    AdValue value;
    value.valueMicros = kind.revenueMicros;
    value.currencyCode = kind.currency;
    return value;
}

// Only logged: the setting is not stored and does not change how answers are delivered.
void DisplayAdsSimulator::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    hub_.log().Call(kDisplaySdk, "SetRaiseAdEventsOnMainThread", {{"onMainThread", onMainThread}});
}

void DisplayAdsSimulator::Initialize(InitCallback onComplete) {
    hub_.log().Call(kDisplaySdk, "Initialize");
    // Only the first call waits for initLatency. A repeat is posted with no delay, so it can
    // complete while the first is still waiting, and each call gets its own callback.
    const double latency = initCalled_ ? 0 : profile_.initLatency;
    initCalled_ = true;
    hub_.answers().PostAfter(latency, [this, onComplete = std::move(onComplete)] {
        initialised_ = true;
        const InitializationStatus status;
        hub_.log().Event(kDisplaySdk, "OnInitializationComplete", {{"adapter", status.adapterName}, {"ready", status.ready}});
        if (onComplete) onComplete(status);
    });
}

std::shared_ptr<BannerView> DisplayAdsSimulator::CreateBannerView(const std::string& adUnitId, AdSize size, int x, int y) {
    const int id = ++viewCount_;
    hub_.log().Call(kDisplaySdk, "CreateBannerView", {{"view", id}, {"adUnitId", adUnitId}, {"width", size.width},
                                               {"height", size.height}, {"x", x}, {"y", y}});
    auto view = std::make_shared<SimBannerView>(*this, id, adUnitId, size, x, y);
    // The list holds views weakly, leaving ownership to the game, so entries of dropped views are
    // cleared whenever a new one is added.
    std::erase_if(views_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    views_.push_back(view);
    return view;
}

// The result shares ownership, so the views stay valid while the caller walks it. A view the game
// dropped is still listed while a waiting answer holds it.
std::vector<std::shared_ptr<BannerView>> DisplayAdsSimulator::liveViews() {
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& w : views_)
        if (auto v = w.lock(); v && !v->isDestroyed()) out.push_back(v);
    return out;
}

void DisplayAdsSimulator::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                                        AppOpenLoadCallback callback) {
    hub_.log().Call(kDisplaySdk, "LoadAppOpenAd", {{"adUnitId", adUnitId}, {"keywords", request.keywords}});
    const bool fills = !adUnitId.empty() && appOpen_.NextLoad();
    // Whether the id was empty is captured as a flag, since the answer needs it only to choose
    // between the two errors.
    hub_.answers().PostAfter(profile_.appOpen.latency, [this, fills, empty = adUnitId.empty(),
                                                        callback = std::move(callback)] {
        if (!fills) {
            const AdError& error = empty ? kInvalidUnit : kNoFill;
            hub_.log().Event(kDisplaySdk, "OnAppOpenAdLoadFailed", Json(error));
            if (callback) callback(nullptr, error);
            return;
        }
        const int id = ++adCount_;
        // The expiry counts from the moment the answer arrives, not from the call, so the latency
        // takes nothing off it.
        auto ad = std::make_shared<SimAppOpenAd>(*this, id, NextResponse(), ServiceAnswers::Now() + profile_.appOpen.expiry);
        hub_.log().Event(kDisplaySdk, "OnAppOpenAdLoaded", {{"ad", id}, {"responseId", ad->GetResponseInfo()->responseId}});
        // After this call the local pointer goes away, so the ad survives only if the callback
        // keeps it.
        if (callback) callback(ad, std::nullopt);
    });
}

Subscription DisplayAdsSimulator::SubscribeAppStateChanged(AppStateCallback callback) {
    hub_.log().Call(kDisplaySdk, "SubscribeAppStateChanged");
    const Subscription s = appState_.Add(callback);
    // The first report below goes straight to the callback and not through appState_, so it needs
    // its own record of who is still subscribed.
    subscriptions_.insert(s.id);
    if (profile_.appStateAtSubscription) {
        // Only the exact text "Background" selects that state; other text means Foreground.
        const AppState state = *profile_.appStateAtSubscription == "Background" ? AppState::Background : AppState::Foreground;
        // Reaches the new subscriber alone; those who subscribed earlier do not hear it again.
        hub_.answers().PostAfter(0, [this, s, state, callback = std::move(callback)] {
            if (!subscriptions_.count(s.id)) return;
            hub_.log().Event(kDisplaySdk, "OnAppStateChanged", {{"state", AppStateName(state)}});
            callback(state);
        });
    }
    return s;
}

void DisplayAdsSimulator::UnsubscribeAppStateChanged(Subscription subscription) {
    hub_.log().Call(kDisplaySdk, "UnsubscribeAppStateChanged");
    // Cancels a first report that is still waiting, while Remove ends the later ones.
    subscriptions_.erase(subscription.id);
    appState_.Remove(subscription);
}

// Subscribers are looked up on delivery, so one added after the report but before the answer hears
// it too.
void DisplayAdsSimulator::ReportAppState(AppState state) {
    hub_.answers().PostAfter(0, [this, state] {
        hub_.log().Event(kDisplaySdk, "OnAppStateChanged", {{"state", AppStateName(state)}});
        appState_.Invoke(state);
    });
}

}  // namespace engine
