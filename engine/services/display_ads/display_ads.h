// DisplayAds: the display-ad SDK: banners and MRECs (BannerView) and app-open ads (AppOpenAd), plus
// the app-state notifications that tell the game whether it is in the foreground.
//
// Every answer (the initialisation callback, load callbacks, view and ad events, app-state
// notifications) arrives on the main thread in the frame's service-answer phase, never inside the
// call that caused it. Views and ads are shared: the game keeps its pointer and the SDK keeps one
// while it delivers an event, so dropping the pointer inside a handler is safe.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/services/display_ads/ad_types.h"
#include "engine/services/display_ads/app_open_ad.h"
#include "engine/services/display_ads/banner_view.h"

namespace engine {

class DisplayAds {
public:
    // The simulated network's published test unit for app-open ads (used when a platform id is empty).
    static constexpr const char* kTestAppOpenUnitId = "test/app-open";

    using InitCallback = std::function<void(const InitializationStatus&)>;
    using AppOpenLoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const std::optional<AdError>&)>;
    using AppStateCallback = std::function<void(AppState)>;

    virtual ~DisplayAds() = default;

    // Asks for every ad event on the main thread. Answers always arrive there here; the call is kept
    // (and logged) because the game makes it before requesting any ad.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // Starts the SDK; `onComplete` runs once it is ready. Ads may be requested before that.
    virtual void Initialize(InitCallback onComplete) = 0;

    // A new view for `adUnitId` of `size` at (x, y) dp from the top-left corner. It loads nothing
    // until LoadAd.
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, int x, int y) = 0;

    // Loads an app-open ad; `callback` gets the ad, or none and the error.
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenLoadCallback callback) = 0;

    // App-state notifications. The current state is reported once, soon after subscribing (as the
    // profile says), then every change.
    virtual Subscription SubscribeAppStateChanged(AppStateCallback callback) = 0;
    virtual void UnsubscribeAppStateChanged(Subscription subscription) = 0;
};

}  // namespace engine
