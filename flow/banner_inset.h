// BannerInset: keeps a top bar below the display-ad banner. On a RectTransform that stretches over its
// parent (the top bar's safe area): while the banner is on screen, the rectangle's top edge comes down
// by the banner's strip (its top offset plus its height, in dp), so buttons anchored to the top sit
// below it and a press on them is never a click on the ad; with no banner up it covers the parent
// again. The banner is fixed at the top of the screen by the ad code, so the game's layout makes room.
//
// dp become pixels at the screen's dpi / 160 (a density of 0 or less counts as 160), and pixels become
// canvas units through the parent's scale.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "sdk/display_ads/admob_banner.h"

class BannerInset : public engine::Component {
protected:
    // The boot's banner manager, made before any level, is looked up once here.
    void OnEnable() override;
    // Before the frame's layout, so the frame the banner appears in is laid out with room for it.
    void Update() override { Apply(); }

private:
    void Apply();

    engine::Ref<QuorvaneSDK::AdmobBanner> banner_;
};
