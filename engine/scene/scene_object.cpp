// SceneObject: hierarchy, activation and components.
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

// Keeps the object tree, its activation state and its components consistent as they change. Each
// object is owned by its parent's child list or by its scene's roots, and parent_ and scene_ must
// agree with that place. SetActive and SetParent both end in RefreshActive, which carries the
// state down the tree and reports changes to the Runtime.
SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // Counts only hooks new to this object: holding 01, adding 11 leaves 10 and moves the
    // generation, while adding 01 again doesn't.
    if (raw->hooks_ & ~componentHooks_) ++hookGeneration_;
    componentHooks_ |= raw->hooks_;
    components_.push_back(std::move(component));
    Runtime::Get().ComponentAdded(*raw);
    return raw;
}

void SceneObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (watcher_) watcher_->LayerChanged(*this);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object's state alone, so if it stands, the subtree needs no
    // visit.
    if (now == activeInHierarchy_) return;
    // Stored before the callback, so code run from there reads the new state.
    activeInHierarchy_ = now;
    Runtime::Get().OnActiveChanged(*this, now);
    // Index loop: a callback may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void SceneObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->MoveToScene(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // never under its own descendant
    // Read before relinking, since they're worked out through the old parent.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotationZ();
    const Vec3 worldScale = transform_.lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing a slot that still held the object would delete it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        if (parent->scene_ != scene_) MoveToScene(*parent->scene_);
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // The cached world values came from the old parent, so they must go even when the local ones
    // stay as they are.
    transform_.Invalidate();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotationZ(worldRot);
        const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under 0 the world value is used
        // as is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last so that activation callbacks find the new parent, scene and transform in place.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (!c->Alive() || c->name_ != head) continue;
        // For "a/b", each child named "a" is tried in turn, so a second "a" can supply the "b" the
        // first lacks.
        if (slash == std::string_view::npos) return c.get();
        if (SceneObject* found = c->Find(path.substr(slash + 1))) return found;
    }
    if (slash != std::string_view::npos) return nullptr;
    for (auto& c : children_)
        if (SceneObject* found = c->Find(path)) return found;
    return nullptr;
}

}  // namespace engine
