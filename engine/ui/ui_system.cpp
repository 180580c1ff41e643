// UiSystem: the hierarchy walk shared by hit testing and drawing, pointer routing and the draw list.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// ------------------------------------------------------------------------------------ the walk

struct WalkState {
    bool masked = false;
    Rect clip;  // screen pixels; meaningful when masked
};

template <class T>
T* FirstEnabled(const SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Visits `o` (laid out at `frame`) and its active descendants in drawing order. The visitor gets
// Node(object, frame, graphic or null, isMask, state) for each, and LeaveMask(graphic, frame) after the
// last descendant of a mask.
template <class Visitor>
void Walk(SceneObject& o, const UiFrame& frame, WalkState state, Visitor& visit) {
    Graphic* g = FirstEnabled<Graphic>(o);
    const bool isMask = g && FirstEnabled<Mask>(o);
    visit.Node(o, frame, g, isMask, state);
    if (isMask) {
        const Rect shape = frame.ScreenRect();
        state.clip = state.masked ? Intersect(state.clip, shape) : shape;
        state.masked = true;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& child = *o.child(i);
        if (!child.activeInHierarchy()) continue;
        const RectTransform* rt = child.GetComponent<RectTransform>();
        Walk(child, rt ? rt->Layout(frame) : frame, state, visit);
    }
    if (isMask) visit.LeaveMask(*g, frame);
}

struct HitTest {
    Vec2 point;
    Graphic* hit = nullptr;
    void Node(SceneObject&, const UiFrame& frame, Graphic* g, bool, const WalkState& state) {
        if (!g || !g->raycastTarget) return;
        if (state.masked && !state.clip.Contains(point)) return;
        if (frame.ScreenRect().Contains(point)) hit = g;  // later in the walk is on top
    }
    void LeaveMask(Graphic&, const UiFrame&) {}
};

struct Drawer {
    DrawList& list;
    void Node(SceneObject&, const UiFrame& frame, Graphic* g, bool isMask, const WalkState& state) {
        if (!g) return;
        StencilRole role = state.masked ? StencilRole::Masked : StencilRole::None;
        if (isMask) role = FirstEnabled<Mask>(g->gameObject())->showMaskGraphic ? StencilRole::MaskShape
                                                                                : StencilRole::MaskShapeHidden;
        g->AddDrawItems(list, frame, g->RenderMaterial(role).Stencil());
    }
    // Wipes the mask's shape back to 0, so later graphics see a clean stencil.
    void LeaveMask(Graphic& g, const UiFrame& frame) {
        StencilState wipe;
        wipe.compare = StencilCompare::Always;
        wipe.reference = 0;
        wipe.write = true;
        wipe.colorWrite = false;
        g.AddDrawItems(list, frame, wipe);
    }
};

// The nearest active and enabled target at or above `g`'s object; for drags only those that want them.
PointerTarget* TargetFor(Graphic* g, bool forDrag) {
    for (SceneObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<PointerTarget*>(c.get()))
                if (t->isActiveAndEnabled() && (!forDrag || t->WantsDrag())) return t;
    return nullptr;
}

bool Live(const Ref<PointerTarget>& t) { return t && t->isActiveAndEnabled(); }

}  // namespace

// --------------------------------------------------------------------------------- the system

UiSystem::UiSystem() {
    canvases_.reserve(16);
    pointers_.reserve(16);
    // The renderer draws this system's list unless the run chose its own first (the demo).
    RenderSystem& render = Runtime::Get().GetSystem<RenderSystem>();
    if (!render.HasDrawListSource()) render.SetDrawListSource([this] { return &drawList_; });
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

// Lower sorting order first; equal orders in creation order. A total order, so std::sort suffices.
void UiSystem::SortCanvases() {
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    });
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    SortCanvases();
    const Vec2 size = ScreenSize();
    HitTest test{screen};
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) Walk(c->gameObject(), c->RootFrame(size), {}, test);
    return test.hit;
}

PointerTarget* UiSystem::TargetAt(Vec2 screen) { return TargetFor(Raycast(screen), false); }

void UiSystem::BuildDrawList() {
    drawList_.Clear();
    SortCanvases();
    const Vec2 size = ScreenSize();
    Drawer drawer{drawList_};
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) Walk(c->gameObject(), c->RootFrame(size), {}, drawer);
}

void UiSystem::Render() { BuildDrawList(); }

// ---------------------------------------------------------------------------------- pointers

UiSystem::PointerState& UiSystem::StateFor(int pointerId) {
    for (PointerState& s : pointers_)
        if (s.id == pointerId) return s;
    pointers_.push_back({});
    pointers_.back().id = pointerId;
    return pointers_.back();
}

void UiSystem::PlatformEvents() {
    for (const PointerEvent& e : Input::PointerEvents()) {
        PointerState& s = StateFor(e.pointerId);
        switch (e.phase) {
            case PointerPhase::Down:
                // A second press without a release: the platform lost the release; end that press first.
                if (s.down) Release(s, s.position, false);
                Press(s, e.screen);
                break;
            case PointerPhase::Move:
                if (s.down) Move(s, e.screen);
                break;
            case PointerPhase::Up:
                if (s.down) Release(s, e.screen, true);
                break;
        }
    }
}

void UiSystem::Press(PointerState& s, Vec2 screen) {
    Graphic* hit = Raycast(screen);
    PointerTarget* target = TargetFor(hit, false);
    s.down = true;
    s.eligibleForClick = true;
    s.dragging = false;
    s.press = target;
    s.drag = TargetFor(hit, true);
    s.pressPosition = s.position = screen;
    const PointerEventData data{s.id, screen, screen, {0, 0}};
    // Hooks may change anything, but pointer states only change here, so `s` stays valid.
    if (selected_ != target) {
        Ref<PointerTarget> previous = selected_;
        selected_ = target;
        if (Live(previous)) previous->OnDeselect();
    }
    if (Live(s.press)) s.press->OnPointerDown(data);
}

void UiSystem::Move(PointerState& s, Vec2 screen) {
    const PointerEventData data{s.id, screen, s.pressPosition, screen - s.position};
    s.position = screen;
    if (!Live(s.drag)) return;
    if (!s.dragging && (screen - s.pressPosition).Length() >= kDragThreshold) {
        s.dragging = true;
        if (s.drag != s.press) s.eligibleForClick = false;
    }
    if (s.dragging) s.drag->OnDrag(data);
}

void UiSystem::Release(PointerState& s, Vec2 screen, bool allowClick) {
    const PointerEventData data{s.id, screen, s.pressPosition, screen - s.position};
    const Ref<PointerTarget> target = s.press;
    const bool click = allowClick && s.eligibleForClick;
    s.down = false;
    s.position = screen;
    s.press = nullptr;
    s.drag = nullptr;
    if (!Live(target)) return;
    target->OnPointerUp(data);
    if (click && Live(target) && TargetFor(Raycast(screen), false) == target.Get()) target->OnPointerClick(data);
}

}  // namespace engine
