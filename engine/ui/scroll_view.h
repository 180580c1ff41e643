// ScrollView: a viewport showing part of a larger content rectangle, scrolled by dragging or by
// setting the normalised position.
//
// normalizedPosition is 0..1 per axis: (0, 0) shows the content's lower-left corner, (1, 1) its
// upper-right. On an axis where the content fits in the viewport the position reads 0 and setting it
// moves nothing. Drags move the content with the pointer on the enabled axes, kept within its
// bounds (no elasticity, no inertia); the switches govern dragging only. Put a Mask on the viewport
// to clip the content.
#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollView : public PointerTarget {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the content's parent
    bool horizontal = true;
    bool vertical = true;
    Event<Vec2> onValueChanged;

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
    }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // The viewport in use: `viewport`, else the content's parent's RectTransform.
    RectTransform* ViewRect() const;

    bool WantsDrag() const override { return true; }

protected:
    void OnDrag(const PointerEventData& data) override;

private:
    // Moves the content by `pixels` along the axes asked for, within its bounds.
    void MoveContent(Vec2 pixels, bool alongX, bool alongY);
};

}  // namespace engine
