// ActionButton's sprite swap and event.
#include "gameplay/core/action_button.h"

#include "gameplay/core/required.h"

// Swaps an image's sprite as the button is pressed and released, after the base class has handled
// the pointer. On and Off change only the image, so calling them directly raises no OnPointer.
void ActionButton::Awake() {
    Button::Awake();
    if (!target) Core::WarnUnset(*this, "ActionButton", "target", "the button never shows it is held");
}

void ActionButton::On() { Show(spriteOn); }
void ActionButton::Off() { Show(spriteOff); }

void ActionButton::Show(const engine::AssetRef<engine::Sprite>& sprite) {
    if (!target) return;
    target->sprite = sprite;
    // Must follow the assignment, since the size comes from the new sprite.
    if (isSetNativeSize) target->SetNativeSize();
}

void ActionButton::OnPointerDown(const engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    On();
    OnPointer.Invoke(true);
}

void ActionButton::OnPointerUp(const engine::PointerEventData& data) {
    Button::OnPointerUp(data);
    Off();
    OnPointer.Invoke(false);
}
