// UiSystem: routes the frame's pointer events to the interface and builds the draw list the renderer
// reads.
//
// At step 1 of the frame (PlatformEvents) each pointer event is handled in the order reported: a
// press goes to the topmost raycast-target graphic under it (canvases by sorting order, then the
// hierarchy: children over parents, later siblings over earlier ones) and from there to the nearest
// active PointerTarget at or above it; that pointer's moves and release go to the same target, and a
// click follows when the release is over that target again. Pointers are independent: each id has its
// own press. Inactive objects and disabled components take no part.
//
// At step 8 (Render) the draw list is rebuilt from the active root canvases in sorting order into
// reused buffers: an unchanged interface allocates nothing per frame. Made, the system hands this
// list to the render system as its draw-list source, unless the run has set a source of its own.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/draw_list.h"
#include "engine/ui/pointer_target.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem : public System {
public:
    // A pointer that moved this far (pixels) from its press is dragging: a click can no longer follow
    // when a drag target other than the pressed one takes the moves.
    static constexpr float kDragThreshold = 10;

    UiSystem();

    void PlatformEvents() override;
    void Render() override;

    // This frame's draw list (built at Render; empty before the first frame).
    const DrawList& drawList() const { return drawList_; }
    // Rebuilds the draw list now from the current state.
    void BuildDrawList();

    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* Raycast(Vec2 screen);
    // The target a press at a screen point goes to (the nearest active one at or above the topmost
    // raycast-target graphic there), or null.
    PointerTarget* TargetAt(Vec2 screen);

    // Canvases join while enabled and active (Canvas does this itself).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool eligibleForClick = false;
        bool dragging = false;
        Ref<PointerTarget> press, drag;
        Vec2 pressPosition, position;
    };

    PointerState& StateFor(int pointerId);
    void Press(PointerState& s, Vec2 screen);
    void Move(PointerState& s, Vec2 screen);
    void Release(PointerState& s, Vec2 screen, bool allowClick);
    void SortCanvases();

    std::vector<Canvas*> canvases_;
    std::vector<PointerState> pointers_;
    Ref<PointerTarget> selected_;
    DrawList drawList_;
};

}  // namespace engine
