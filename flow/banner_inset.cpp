// BannerInset: the banners' strip at an edge turned into an offset of the rectangle's edge.
#include "flow/banner_inset.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_entry.h"

namespace {

// The canvas units to keep free for a banner strip of `stripDp` dp, on a screen at `dpi` whose canvas
// has `canvasScale` pixels per unit.
float InsetUnits(int stripDp, float dpi, float canvasScale) {
    if (stripDp <= 0 || canvasScale <= 0) return 0;
    return float(stripDp) * QuorvaneSDK::AdmobBanner::PixelsPerDp(dpi) / canvasScale;
}

}  // namespace

void BannerInset::OnEnable() {
    displayBanner_ = GameEntry::Banner();
    // Found, never made: a level played without the boot has no mediation.
    mediation_ = engine::FindFirstActive<QuorvaneSDK::MediationManager>();
    Apply();
}

int BannerInset::StripDp() const {
    int strip = 0;
    if (edge == Edge::Top) {
        const QuorvaneSDK::AdmobBanner* banner = displayBanner_.Get();
        if (banner && banner->adBanner && banner->adBanner->isVisible())
            strip = banner->adBanner->y() + banner->adBanner->size().height;
    }
    const QuorvaneSDK::MediationManager* manager = mediation_.Get();
    const QuorvaneSDK::Banner* mediation = manager ? manager->_bannerAd.Get() : nullptr;
    if (mediation && mediation->isOnScreen()) {
        const bool top = manager->BANNER_POSITION() == engine::MediationBannerPosition::Top;
        if (top == (edge == Edge::Top)) strip = std::max(strip, QuorvaneSDK::Banner::kHeightDp);
    }
    return strip;
}

void BannerInset::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    float inset = 0;
    if (const int strip = StripDp(); strip > 0) {
        const engine::SceneObject* parent = gameObject().parent();
        const float scale = parent ? engine::FrameOf(*parent, engine::ScreenSize()).scale.y : 1.0f;
        inset = InsetUnits(strip, engine::Application::dpi(), scale);
    }
    // The other edge stays where the anchors put it; this one moves in by the inset.
    rect->sizeDelta.y = -inset;
    rect->anchoredPosition.y = edge == Edge::Top ? -inset * rect->pivot.y : inset * (1 - rect->pivot.y);
}
