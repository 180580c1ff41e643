// Image: native size and its quad.
#include "engine/ui/image.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_list_writer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // The scaler sits on a canvas object, usually above the image, hence the search up the chain.
    const CanvasScaler* scaler = gameObject().GetComponentInParent<CanvasScaler>();
    const float referencePpu = scaler ? scaler->referencePixelsPerUnit : 100.0f;
    // A sprite of 200 pixels per unit against a reference of 100 gives ratio 2, so 300 pixels
    // become 150 units. A sprite without a positive value keeps its pixel size.
    const float ratio = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit / referencePpu : 1.0f;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->pixelSize / ratio;
}

void Image::AddDrawItems(DrawList& list, const UiFrame& frame, const StencilState& stencil) const {
    PushQuad(list, frame.ScreenRect(), sprite.get(), Multiply(color, tint), stencil);
}

}  // namespace engine
