// Scrollbar: size, value and the handle's anchors.
#include "engine/ui/scrollbar.h"

#include <algorithm>

namespace engine {

// Turns size and value into the handle's anchors along one axis. Setters and OnEnable clamp both
// to 0..1 before UpdateVisuals, which relies on that range to keep the handle inside its track.
void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a bar already at 1 raises no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Fields exposes size_ and value_ directly, bypassing the setters' clamping.
    size_ = std::clamp(size_, 0.0f, 1.0f);
    value_ = std::clamp(value_, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    const bool vertical = direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
    // Value moves the handle through the track it leaves free: size 0.2 and value 0.5 give 0.4 to
    // 0.6; reversed, value 0 starts at 0.8.
    const float start = (reversed ? 1 - value_ : value_) * (1 - size_);
    Vec2 min{0, 0}, max{1, 1};
    (vertical ? min.y : min.x) = start;
    (vertical ? max.y : max.x) = start + size_;
    handle->anchorMin = min;
    handle->anchorMax = max;
}

}  // namespace engine
