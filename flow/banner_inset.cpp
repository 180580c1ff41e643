// BannerInset: the banner's strip turned into a top offset of the rectangle.
#include "flow/banner_inset.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_entry.h"

namespace {

// The canvas units to keep free at the top for a banner strip of `stripDp` dp, on a screen at `dpi`
// whose canvas has `canvasScale` pixels per unit.
float InsetUnits(int stripDp, float dpi, float canvasScale) {
    if (stripDp <= 0 || canvasScale <= 0) return 0;
    return float(stripDp) * QuorvaneSDK::AdmobBanner::PixelsPerDp(dpi) / canvasScale;
}

}  // namespace

void BannerInset::OnEnable() {
    banner_ = GameEntry::Banner();
    Apply();
}

void BannerInset::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    float inset = 0;
    const QuorvaneSDK::AdmobBanner* banner = banner_.Get();
    if (banner && banner->adBanner && banner->adBanner->isVisible()) {
        const engine::SceneObject* parent = gameObject().parent();
        const float scale = parent ? engine::FrameOf(*parent, engine::ScreenSize()).scale.y : 1.0f;
        const engine::BannerView& view = *banner->adBanner;
        inset = InsetUnits(view.y() + view.size().height, engine::Application::dpi(), scale);
    }
    // The bottom edge stays where the anchors put it; the top edge comes down by the inset.
    rect->sizeDelta.y = -inset;
    rect->anchoredPosition.y = -inset * rect->pivot.y;
}
