// StatusButton: the flip on click.
#include "flow/settings/status_button.h"

// Changes flag and sprite together through On and Off, which a click picks between after the base
// handling.
void StatusButton::On() {
    flag = true;
    Show(spriteOn);
}

void StatusButton::Off() {
    flag = false;
    Show(spriteOff);
}

void StatusButton::Show(const engine::AssetRef<engine::Sprite>& sprite) {
    engine::Image* image = target.Get();
    if (!image) return;
    image->sprite = sprite;
    image->SetNativeSize();
}

void StatusButton::OnPointerClick(const engine::PointerEventData& data) {
    if (!IsInteractable()) return;
    Button::OnPointerClick(data);
    if (flag) {
        Off();
    } else {
        On();
    }
    // The flip is done by now, so listeners get the new state: off before the click reports true.
    OnPointerClicked.Invoke(flag);
}
