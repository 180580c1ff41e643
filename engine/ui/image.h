// Image: draws a sprite (or a flat colour without one) filling its RectTransform.
#pragma once
#include "engine/content/asset.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
    }

    // Sizes the rectangle to the sprite's pixel size (scaled by the canvas scaler's reference pixels
    // per unit over the sprite's own) and collapses the anchors to anchorMin, so the size is absolute.
    // Does nothing without a sprite or a RectTransform.
    void SetNativeSize();

    void AddDrawItems(DrawList& list, const UiFrame& frame, const StencilState& stencil) const override;
};

}  // namespace engine
