// InputField: focus, typed characters and the end of an edit.
#include "engine/ui/input_field.h"

#include "engine/core/input.h"

namespace engine {
namespace {

// In UTF-8 every byte after a character's first has the top bits 10: 0xA9 masks to 0x80 and
// matches, the lead byte 0xC3 masks to 0xC0 and does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts `s` after `limit` code points.
void Limit(std::string& s, int limit) {
    if (limit <= 0) return;
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // n counts the code points before i, so the cut falls on a first byte and never splits a
        // character: limit 2 on "abc" stops at i = 2 and leaves "ab".
        if (n++ == std::size_t(limit)) {
            s.resize(i);
            return;
        }
    }
}

}  // namespace

void InputField::SetText(const std::string& text) {
    std::string cut = text;
    Limit(cut, characterLimit);
    // Compared after the cut, so text that differs only beyond the limit raises no event.
    if (cut == text_) return;
    text_ = std::move(cut);
    Changed();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback: a listener that disables the field comes back here through
    // OnDisable and must not raise onEndEdit again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Start() {
    if (textComponent) textComponent->text = text_;
}

void InputField::Update() {
    if (!focused_) return;
    // SetText keeps the text within the limit, so cutting can only take back what was just typed.
    const std::size_t before = text_.size();
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be dropped
    // as control characters.
    for (char c : Input::TextTyped())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text_.push_back(c);
    Limit(text_, characterLimit);
    bool changed = text_.size() != before;
    if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
        while (!text_.empty() && IsContinuation(text_.back())) text_.pop_back();
        if (!text_.empty()) text_.pop_back();
        changed = true;
    }
    if (changed) Changed();
    // Comes after Changed, so onValueChanged reports text typed in this frame before onEndEdit
    // does.
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Changed() {
    if (textComponent) textComponent->text = text_;
    onValueChanged.Invoke(text_);
}

}  // namespace engine
