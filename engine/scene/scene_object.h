// SceneObject: a named node of the scene graph with a layer, an activation state, a Transform and an
// ordered list of components. It owns its children and its components.
//
// Create objects with engine::CreateObject (engine/scene/scene_manager.h) and destroy them with
// engine::Destroy: destruction is carried out at the end of the frame, children first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/object_watcher.h"
#include "engine/scene/transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject final : public Object {
public:
    SceneObject(std::string name, Scene& scene);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    // Physics applies a new layer to the object's colliders at its next step.
    void SetLayer(int layer);
    std::string tag;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation calls OnEnable/OnDisable on every component whose state changes, parents first.
    // Deactivating stops the routines of the object's components.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& childList() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_[i].get(); }
    // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept (exact for unrotated parents).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // First child (recursively, depth first) named `name`; "a/b" walks a path.
    SceneObject* Find(std::string_view path) const;

    // Adds a component. On an active object Awake and OnEnable run before this returns (unless the
    // scene is being built, when they run once everything is in place).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds an already made component (the type registry's factories use this).
    Component* AddComponent(std::unique_ptr<Component> component);

    // First live component that is a T (or derived), in the order they were added.
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks (HookBits) that the types of the components ever added here override; a component
    // removed since may still count.
    std::uint16_t componentHooks() const { return componentHooks_; }
    // Moves on each time any object's componentHooks gains a hook, so a system that keeps who listens
    // for what knows when to look again.
    static std::uint32_t HookGeneration() { return hookGeneration_; }

    // The one system told of this object's moves and layer changes; null for none. See ObjectWatcher.
    ObjectWatcher* watcher() const { return watcher_; }
    void SetWatcher(ObjectWatcher* watcher) { watcher_ = watcher; }

private:
    friend class Runtime;
    friend class Scene;
    friend SceneObject* CreateObject(std::string name, SceneObject* parent);
    friend void MarkPersistent(SceneObject& object);
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MoveToScene(Scene& scene);

    std::string name_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    std::uint16_t componentHooks_ = 0;
    static inline std::uint32_t hookGeneration_ = 0;
    ObjectWatcher* watcher_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

// The component templates above need Component complete; component.h defines them.
#include "engine/scene/component.h"
