// PointerTarget: a component that takes pointer presses routed by the UI system.
//
// A press lands on the topmost raycast-target Graphic under the pointer and goes to the nearest active
// and enabled PointerTarget on that graphic's object or above it. That pointer's moves and release go
// to the same target; a click follows the release when the pointer is still over it. A target that is
// inactive or disabled at the time of an event gets nothing. Hooks run inside the UI system's step 1
// of the frame; activating, deactivating or destroying anything from them is safe.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin lower left
    Vec2 pressPosition;  // where this pointer went down
    Vec2 delta;          // movement since the pointer's previous event
};

class PointerTarget : public Component {
public:
    // Whether moves of a pointer pressed on or under this target come to OnDrag.
    virtual bool WantsDrag() const { return false; }

protected:
    friend class UiSystem;
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    // Moves of a pointer pressed on or under this target, once it has moved UiSystem::kDragThreshold pixels.
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    // Another press landed elsewhere after this target took one (focus moves on).
    virtual void OnDeselect() {}
};

}  // namespace engine
