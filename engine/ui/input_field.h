// InputField: a one-line text box. A press on it gives it the focus; while focused it takes the
// characters the platform reports as typed (Input::TextTyped) each frame in Update, Backspace removes
// the last character, and Enter or losing the focus (a press elsewhere, deactivation) ends the edit.
//
// Control characters in the typed text are dropped; characterLimit counts characters (UTF-8 code
// points), 0 for none. onEndEdit runs once per edit with the final text.
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Selectable {
public:
    Ref<Text> textComponent;  // shows the text; optional
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("text", text_);
        v("textComponent", textComponent);
        v("characterLimit", characterLimit);
    }

    const std::string& text() const { return text_; }
    // Sets the text (cut to characterLimit) and shows it; raises onValueChanged when it changed.
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit now (raising onEndEdit) when focused.
    void DeactivateInputField();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDeselect() override;

private:
    void Changed();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
