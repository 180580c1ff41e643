// Selectable: a pointer target that can be made non-interactable and shows its state as a colour
// tint on its target graphic: normal, pressed (while a pointer holds it) or disabled.
//
// The tint changes at once (there is no fade). Subclasses that override a pointer hook call the
// Selectable's first, then add their own handling.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_target.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;

    template <class V>
    void Fields(V& v) {
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
    }
};

enum class SelectionTransition { None, ColorTint };

class Selectable : public PointerTarget {
public:
    SelectionTransition transition = SelectionTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the Graphic on this object, taken at Awake

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable_);
        v("transition", transition);
        v("colors", colors);
        v("targetGraphic", targetGraphic);
    }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    // A pointer holds it.
    bool isPressed() const { return pressed_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void ApplyTransition();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
