// ActionButton: an on-screen hold button (left, right, jump). It shows spriteOn while held and
// spriteOff when released, and reports press and release as one event: OnPointer(true) on press,
// OnPointer(false) on the release by the pointer that pressed it, or as soon as that pointer slides
// off the rectangle it pressed (a thumb sliding off a phone's button lets go of it; its later
// release then reports nothing). The standard button handling runs first, then the sprite swap,
// then the event.
#pragma once
#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class ActionButton : public engine::Button {
public:
    // The image whose sprite is swapped (content).
    engine::Ref<engine::Image> target;
    engine::AssetRef<engine::Sprite> spriteOn;   // content: shown while held
    engine::AssetRef<engine::Sprite> spriteOff;  // content: shown while released
    // After each swap, resize `target` to the new sprite's native size.
    bool isSetNativeSize = true;
    // True on press, false on release.
    engine::Event<bool> OnPointer;

    template <class V>
    void Fields(V& v) {
        Button::Fields(v);
        v("target", target);
        v("spriteOn", spriteOn);
        v("spriteOff", spriteOff);
        v("isSetNativeSize", isSetNativeSize);
    }

    // Shows the button as held.
    void On();
    // Shows the button as released, without a pointer event.
    void Off();
    // The pointer's moves come to OnDrag, to see it slide off.
    bool WantsDrag() const override { return true; }

protected:
    // Warns once when target is not set: the button then works without showing its state.
    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

private:
    void Show(const engine::AssetRef<engine::Sprite>& sprite);
    void LetGo();
    int holder_ = -1;          // the pointer holding the button, -1 none
    engine::Rect pressedRect_;  // the button's screen rectangle when it was pressed
};
