// BannerView: one banner or MREC of the display-ad SDK, placed at a position in dp from the screen's
// top-left corner.
//
// A view shows itself when its ad has loaded, even after an earlier Hide (the simulation profile can
// turn that off): hide it again in the loaded handler to keep it hidden. Destroy() ends the view at once: its pending answers are
// dropped and it is never drawn again; calls on a destroyed view are ignored. The SDK keeps a view
// alive while one of its events is being delivered, so a handler may drop its own view.
#pragma once
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/services/display_ads/ad_types.h"

namespace engine {

class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // The response of the last successful load, or none.
    virtual std::optional<ResponseInfo> GetResponseInfo() = 0;

    virtual const std::string& adUnitId() const = 0;
    virtual AdSize size() const = 0;
    virtual int x() const = 0;  // dp from the left edge
    virtual int y() const = 0;  // dp from the top edge
    virtual bool isVisible() const = 0;
    virtual bool isDestroyed() const = 0;

    // ------------------------------------------------------------------------------------- events
    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;
    Event<> OnAdClicked;
    // The paid amount is absent when the network reported none.
    Event<const std::optional<AdValue>&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
};

}  // namespace engine
