// StatusButton: an on/off toggle. Each click flips between spriteOn and spriteOff on `target` and
// reports the new state through OnPointerClicked.
//
// The standard click handling runs first; the flip happens only when that click fired (an
// interactable, active button), so a disabled toggle never changes state behind the player's back.
#pragma once
#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class StatusButton : public engine::Button {
public:
    engine::Ref<engine::Image> target;           // content: shows the state
    engine::AssetRef<engine::Sprite> spriteOn;   // content
    engine::AssetRef<engine::Sprite> spriteOff;  // content
    // Raised after each click with the new state.
    engine::Event<bool> OnPointerClicked;
    // The current state: true is on.
    bool flag = false;

    template <class V>
    void Fields(V& v) {
        Button::Fields(v);
        v("target", target);
        v("spriteOn", spriteOn);
        v("spriteOff", spriteOff);
    }

    // Shows "on" (sprite at its native size) and sets the flag; raises nothing.
    void On();
    // Shows "off" and clears the flag; raises nothing.
    void Off();

protected:
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    void Show(const engine::AssetRef<engine::Sprite>& sprite);
};
