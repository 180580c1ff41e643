// MrecClearance: the band worked out as the MREC is placed, and the rectangle fitted beside it.
#include "flow/mrec_clearance.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "sdk/display_ads/admob_banner.h"

using QuorvaneSDK::AdmobBanner;

MrecClearance::Band MrecClearance::BandFor(int heightPx, float dpi) {
    if (heightPx <= 0) return {0.5f, 0.5f};
    const float h = float(heightPx);
    const float perDp = AdmobBanner::PixelsPerDp(dpi);
    // The MREC's y counts down from the top edge in dp.
    const float topPx = float(AdmobBanner::MrecY(heightPx, dpi)) * perDp;
    const float bottomPx = topPx + float(AdmobBanner::kMrecHeightDp) * perDp;
    return {std::clamp(1 - bottomPx / h, 0.0f, 1.0f), std::clamp(1 - topPx / h, 0.0f, 1.0f)};
}

void MrecClearance::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::SceneObject* parent = gameObject().parent();
    if (!rect || !parent) return;
    const Band band = BandFor(engine::Application::screenHeight(), engine::Application::dpi());
    const engine::Rect whole = engine::FrameOf(*parent, engine::ScreenSize()).rect;
    const bool above = side == Side::Above;
    rect->anchorMin = {0, above ? band.top : 0};
    rect->anchorMax = {1, above ? 1 : band.bottom};
    rect->pivot = {0.5f, above ? 0.0f : 1.0f};  // the edge next to the band
    const float span = whole.height * (rect->anchorMax.y - rect->anchorMin.y);
    const float room = std::max(0.0f, span - margin);
    const float k = contentHeight > 0 && room < contentHeight ? std::max(room, 1.0f) / contentHeight : 1.0f;
    gameObject().transform().SetLocalScale({k, k, 1});
    // Scaled by k about the pivot, the rectangle still covers the room: its size is room / k.
    rect->sizeDelta = {whole.width * (1 / k - 1), room / k - span};
    rect->anchoredPosition = {0, above ? margin : -margin};
}
