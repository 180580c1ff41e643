// ActionButton's sprite swap and event.
#include "gameplay/core/action_button.h"

#include "engine/ui/rect_transform.h"
#include "gameplay/core/required.h"

void ActionButton::Awake() {
    Button::Awake();
    if (!target) Core::WarnUnset(*this, "ActionButton", "target", "the button never shows it is held");
}

void ActionButton::On() { Show(spriteOn); }
void ActionButton::Off() { Show(spriteOff); }

void ActionButton::Show(const engine::AssetRef<engine::Sprite>& sprite) {
    if (!target) return;
    target->sprite = sprite;
    if (isSetNativeSize) target->SetNativeSize();
}

void ActionButton::OnPointerDown(const engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    // Before the held sprite may resize the button: the rectangle the finger pressed.
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>()) pressedRect_ = rect->ScreenRect();
    // The latest press takes over: if pointer 1 and then pointer 2 press, lifting 1 changes
    // nothing and lifting 2 lets go.
    holder_ = data.pointerId;
    On();
    OnPointer.Invoke(true);
}

void ActionButton::OnPointerUp(const engine::PointerEventData& data) {
    Button::OnPointerUp(data);
    if (holder_ == data.pointerId) LetGo();
}

void ActionButton::OnDrag(const engine::PointerEventData& data) {
    // Sliding out ends the hold at once, and sliding back in does not resume it; that takes a new
    // press.
    if (holder_ == data.pointerId && !pressedRect_.Contains(data.position)) LetGo();
}

void ActionButton::LetGo() {
    // With the holder cleared, lifting the finger after it slid out no longer matches, so
    // listeners get one false for that press, not two.
    holder_ = -1;
    Off();
    OnPointer.Invoke(false);
}
