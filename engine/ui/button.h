// Button: a push button. onClick runs when a pointer pressed on it is released over it while it is
// interactable.
//
// Subclasses extend OnPointerDown, OnPointerUp and OnPointerClick: call Button's first, then add
// theirs. Deactivating the button from an onClick callback is safe; it gets nothing more from that
// pointer.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
    }

protected:
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
