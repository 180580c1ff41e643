// BannerInset: keeps a rectangle clear of the ad banners along one edge of the screen. On a
// RectTransform that stretches over its parent (the top bar's safe area, the hold buttons' area):
// while a banner is on screen at that edge, the rectangle's edge moves in by the banner's strip, so
// buttons anchored to it sit beside the banner and a press on them is never a click on the ad; with no
// banner up it covers the parent again. The ad code fixes where banners go, so the game's layout makes
// room: the display-ad banner at the top (its top offset plus its height), the mediation banner at the
// edge its manager names (its height).
//
// dp become pixels at the screen's dpi / 160 (a density of 0 or less counts as 160), and pixels become
// canvas units through the parent's scale.
#pragma once
#include <string_view>

#include "engine/content/enum_names.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "sdk/display_ads/admob_banner.h"
#include "sdk/mediation/banner.h"
#include "sdk/mediation/mediation_manager.h"

class BannerInset : public engine::Component {
public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;  // content

    template <class V>
    void Fields(V& v) {
        v("edge", edge);
    }

protected:
    // The boot's banner managers, made before any level, are looked up once here.
    void OnEnable() override;
    // Before the frame's layout, so the frame the banner appears in is laid out with room for it.
    void Update() override { Apply(); }

private:
    void Apply();
    // The dp taken from the screen's edge by the banners on screen there.
    int StripDp() const;

    engine::Ref<QuorvaneSDK::AdmobBanner> displayBanner_;
    engine::Ref<QuorvaneSDK::MediationManager> mediation_;
};

template <>
struct engine::EnumNames<BannerInset::Edge> {
    static constexpr std::string_view names[] = {"Top", "Bottom"};
};
