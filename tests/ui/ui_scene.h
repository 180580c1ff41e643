// Small interface scenes for the UI tests: a canvas, and elements placed by their lower-left corner
// and size in canvas units.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

inline engine::Canvas* MakeCanvas(int sortingOrder = 0) {
    auto* c = engine::CreateObject("canvas")->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// An element anchored at its parent's lower-left corner, pivot lower left.
inline engine::RectTransform* Place(engine::SceneObject& o, engine::Rect r) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) rt = o.AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
    return rt;
}

inline engine::SceneObject* MakeElement(const std::string& name, engine::SceneObject& parent, engine::Rect r) {
    engine::SceneObject* o = engine::CreateObject(name, &parent);
    Place(*o, r);
    return o;
}

inline engine::Image* MakeImage(const std::string& name, engine::SceneObject& parent, engine::Rect r) {
    return MakeElement(name, parent, r)->AddComponent<engine::Image>();
}

// A button of type B on a new element with an image.
template <class B>
B* MakeButton(const std::string& name, engine::SceneObject& parent, engine::Rect r) {
    engine::Image* image = MakeImage(name, parent, r);
    return image->gameObject().template AddComponent<B>();
}

// Records every pointer hook, after the standard handling ran.
class ProbeButton : public engine::Button {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void Note(const char* what) {
        if (journal) journal->push_back(name() + "." + what + (isPressed() ? "(pressed)" : ""));
    }
    void OnPointerDown(const engine::PointerEventData& d) override {
        Button::OnPointerDown(d);
        Note("down");
    }
    void OnPointerUp(const engine::PointerEventData& d) override {
        Button::OnPointerUp(d);
        Note("up");
    }
    void OnPointerClick(const engine::PointerEventData& d) override {
        Button::OnPointerClick(d);
        Note("click");
    }
};

inline engine::Vec2 Centre(engine::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

}  // namespace ui_test
