// KeyButtonBinding: keys turned into pointer presses on named elements.
#include "engine/ui/key_button_binding.h"

#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, const std::string& name) {
    for (const auto& o : list) {
        // A dead object hides its whole subtree from the search.
        if (!o->Alive()) continue;
        if (o->name() == name) return o.get();
        if (SceneObject* found = FindIn(o->childList(), name)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* FindObjectNamed(const std::string& name) {
    if (SceneObject* o = FindIn(SceneManager::ActiveScene().roots(), name)) return o;
    return FindIn(SceneManager::PersistentScene().roots(), name);
}

// Keys naming the same element share one Target, and so one keysHeld count. Bindings store an
// index because targets_ may move its elements as it grows.
void KeyButtonBinding::Bind(Key key, std::string objectName) {
    std::size_t t = 0;
    while (t < targets_.size() && targets_[t].objectName != objectName) ++t;
    if (t == targets_.size()) targets_.push_back({std::move(objectName), 0});
    bindings_.push_back({key, t});
}

void KeyButtonBinding::PlatformEvents() {
    auto& pointers = Runtime::Get().input().pointers;
    for (const Binding& b : bindings_) {
        const bool down = Input::GetKeyDown(b.key), up = Input::GetKeyUp(b.key);
        if (!down && !up) continue;
        Target& t = targets_[b.target];
        const int before = t.keysHeld;
        // The floor at zero covers a release whose press was never counted, such as a key already
        // down when it was bound.
        t.keysHeld = std::max(0, t.keysHeld + (down ? 1 : -1));
        // Only a change between zero and non-zero goes on. With two keys on one element, the
        // counts 0 to 1 and 1 to 0 send events, while 1 to 2 and 2 to 1 stop here.
        if ((before == 0) == (t.keysHeld == 0)) continue;  // another key still holds it, or none did
        SceneObject* element = FindObjectNamed(t.objectName);
        const RectTransform* rect = element ? element->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // The id comes from the target, not the key, so the release matches the press even when a
        // different key ends it; the third target uses 1002.
        pointers.push_back({kPointerBase + int(b.target), down ? PointerPhase::Down : PointerPhase::Up, centre});
    }
}

}  // namespace engine
