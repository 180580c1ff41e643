// MrecClearance: the MREC worked out as the ad code places it, and the rectangle fitted beside it, in
// fractions of the parent's rectangle (which may be the screen less a banner's strip).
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
    const int widthPx = engine::Application::screenWidth(), heightPx = engine::Application::screenHeight();
    const float dpi = engine::Application::dpi();
    const engine::UiFrame frame = engine::FrameOf(*parent, engine::ScreenSize());
    const engine::Rect whole = frame.rect, onScreen = frame.ScreenRect();
    if (onScreen.width <= 0 || onScreen.height <= 0) return;
    // A height on the screen (a fraction of it from the bottom) as a fraction of the parent's.
    const auto parentY = [&](float screenFraction) {
        return std::clamp((screenFraction * float(heightPx) - onScreen.y) / onScreen.height, 0.0f, 1.0f);
    };
    const Band band = BandFor(heightPx, dpi);
    const bool beside = Beside(widthPx, heightPx), above = side == Side::Above;
    float left = 0, split = 0;
    if (beside) {
        const float mrecRight = float(AdmobBanner::kMrecWidthDp) * AdmobBanner::PixelsPerDp(dpi);
        left = std::clamp((mrecRight - onScreen.x) / onScreen.width, 0.0f, 1.0f);
        split = parentY((band.bottom + band.top) / 2);
    } else {
        split = parentY(above ? band.top : band.bottom);
    }
    rect->anchorMin = {left, above ? split : 0};
    rect->anchorMax = {1, above ? 1 : split};
    rect->pivot = {0.5f, above ? 0.0f : 1.0f};  // the edge next to the MREC or the split
    const float spanY = whole.height * (rect->anchorMax.y - rect->anchorMin.y);
    const float spanX = whole.width * (1 - left);
    const float inX = beside ? margin : 0;  // beside, the rectangle also keeps clear of the MREC's right edge
    const float roomY = std::max(0.0f, spanY - margin), roomX = std::max(0.0f, spanX - inX);
    const auto fit = [](float room, float need) { return need > 0 && room < need ? std::max(room, 1.0f) / need : 1.0f; };
    const float k = std::min(fit(roomY, contentHeight), fit(roomX, contentWidth));
    gameObject().transform().SetLocalScale({k, k, 1});
    // Scaled by k about the pivot, the rectangle still covers the room: its size is room / k.
    rect->sizeDelta = {roomX / k - spanX, roomY / k - spanY};
    rect->anchoredPosition = {inX / 2, above ? margin : -margin};
}
