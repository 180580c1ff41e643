// Scrollbar: a bar whose handle covers `size` (0..1) of its track at `value` (0..1) along its
// direction. A loading bar shows progress as the handle's size.
//
// The handle's anchors are set from size and value whenever either changes (and when the bar is
// enabled); leave the handle's sizeDelta and anchoredPosition at zero so it fills its anchors. The
// bar does not follow drags.
#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    Event<float> onValueChanged;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("handleRect", handleRect);
        v("direction", direction);
        v("size", size_);
        v("value", value_);
    }

    float size() const { return size_; }
    float value() const { return value_; }
    // Both clamp to 0..1. SetValue raises onValueChanged when the value changed.
    void SetSize(float size);
    void SetValue(float value);

protected:
    void OnEnable() override;

private:
    void UpdateVisuals();

    float size_ = 0.2f;
    float value_ = 0;
};

}  // namespace engine
