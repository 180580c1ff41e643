// AppOpenAd: one loaded app-open ad of the display-ad SDK, shown full screen while the game starts.
//
// It can be shown once; CanShowAd() turns false after the show and once the ad has expired (the
// profile's expiry, unscaled time). Destroy() ends it at once and drops its pending answers; it may be
// called from inside one of its own event handlers. Once shown, the SDK keeps the ad alive until it
// closes, so its close and failure events still arrive when the game has dropped its last reference
// (without calling Destroy).
#pragma once
#include <optional>

#include "engine/core/event.h"
#include "engine/services/display_ads/ad_types.h"

namespace engine {

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    virtual bool CanShowAd() = 0;
    // Opens the ad full screen; a failure arrives as OnAdFullScreenContentFailed.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() = 0;
    virtual bool isDestroyed() const = 0;

    // ------------------------------------------------------------------------------------- events
    Event<const std::optional<AdValue>&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
};

}  // namespace engine
