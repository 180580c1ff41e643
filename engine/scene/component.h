// Component: a piece of behaviour on a scene object. The engine calls its hooks; game code overrides
// the ones it needs.
//
// Lifecycle, in the order the engine calls them:
//   Awake        once, when the object is first active in the hierarchy (at creation for active
//                objects; after all fields are set when a scene or template is instantiated).
//   OnEnable     each time the component becomes enabled and its object active in the hierarchy.
//   Start        once, before the component's first Update, in the frame it is first enabled and active.
//   FixedUpdate  every fixed step (0 or more per frame), before the physics step.
//   Update       every frame. LateUpdate: every frame, after routines, tweens and animation.
//   OnDisable    each time it stops being enabled-and-active, and once before OnDestroy.
//   OnDestroy    once, at the end of the frame in which destruction was requested.
// Destruction is deferred: Destroy() makes every Ref to the component test false at once, and no hook
// but OnDisable/OnDestroy runs after the request. Do not delete components yourself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Collider;
struct Collision;

// Which per-frame and contact hooks a component type overrides, so the frame only visits components
// that have work in a phase and physics delivers contacts (and works out contact points) only for
// objects that listen for them.
enum HookBits : std::uint16_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookTriggerStay = 8,
    kHookCollisionStay = 16,
    kHookTriggerEnter = 32,
    kHookTriggerExit = 64,
    kHookCollisionEnter = 128,
    kHookCollisionExit = 256,
    kHookAll = 511
};
template <class T>
std::uint16_t HookMaskOf();

class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && Alive(); }

    template <class T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }

    // Runs `routine` at once up to its first wait. It is owned by this component and stops silently
    // when the object is deactivated or destroyed. Starting one on an inactive object does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Creation order over the whole run; FindFirstActive and frame dispatch follow it.
    std::uint64_t CreationOrder() const { return InstanceId(); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

public:
    // Contact callbacks, delivered after the physics step, never from inside it. The collider or
    // collision names the other party. Destroying objects from inside them is safe.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class Runtime;
    friend class SceneObject;
    template <class T>
    friend struct HookProbe;
    template <class T>
    friend std::unique_ptr<Component> MakeComponent();
    SceneObject* owner_ = nullptr;
    std::uint16_t hooks_ = kHookAll;
    std::int32_t listIndex_ = -1;  // place in the runtime's creation-ordered list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool tornDown_ = false;      // OnDisable/OnDestroy done; freed with its object or at frame end
};

// ------------------------------------------------------------------------------ hook detection

// &T::Update names Component::Update exactly when T (and every class between) does not override it.
// A friend of Component may name that protected member through T; an override declared protected in
// T is out of reach, which the fallback counts as "overridden".
template <class T>
struct HookProbe {
    template <class U, class... A>
    static constexpr bool Same(void (U::*)(A...)) { return std::is_same_v<U, Component>; }
    template <class U>
    static constexpr auto Fixed(int) -> decltype(&U::FixedUpdate, bool()) { return !Same(&U::FixedUpdate); }
    template <class U>
    static constexpr bool Fixed(...) { return true; }
    template <class U>
    static constexpr auto Upd(int) -> decltype(&U::Update, bool()) { return !Same(&U::Update); }
    template <class U>
    static constexpr bool Upd(...) { return true; }
    template <class U>
    static constexpr auto Late(int) -> decltype(&U::LateUpdate, bool()) { return !Same(&U::LateUpdate); }
    template <class U>
    static constexpr bool Late(...) { return true; }
    template <class U>
    static constexpr auto TriggerEnter(int) -> decltype(&U::OnTriggerEnter, bool()) {
        return !Same(&U::OnTriggerEnter);
    }
    template <class U>
    static constexpr bool TriggerEnter(...) { return true; }
    template <class U>
    static constexpr auto TriggerStay(int) -> decltype(&U::OnTriggerStay, bool()) { return !Same(&U::OnTriggerStay); }
    template <class U>
    static constexpr bool TriggerStay(...) { return true; }
    template <class U>
    static constexpr auto TriggerExit(int) -> decltype(&U::OnTriggerExit, bool()) { return !Same(&U::OnTriggerExit); }
    template <class U>
    static constexpr bool TriggerExit(...) { return true; }
    template <class U>
    static constexpr auto CollisionEnter(int) -> decltype(&U::OnCollisionEnter, bool()) {
        return !Same(&U::OnCollisionEnter);
    }
    template <class U>
    static constexpr bool CollisionEnter(...) { return true; }
    template <class U>
    static constexpr auto CollisionStay(int) -> decltype(&U::OnCollisionStay, bool()) {
        return !Same(&U::OnCollisionStay);
    }
    template <class U>
    static constexpr bool CollisionStay(...) { return true; }
    template <class U>
    static constexpr auto CollisionExit(int) -> decltype(&U::OnCollisionExit, bool()) {
        return !Same(&U::OnCollisionExit);
    }
    template <class U>
    static constexpr bool CollisionExit(...) { return true; }
    static constexpr std::uint16_t Mask() {
        return std::uint16_t((Fixed<T>(0) ? kHookFixedUpdate : 0) | (Upd<T>(0) ? kHookUpdate : 0) |
                             (Late<T>(0) ? kHookLateUpdate : 0) | (TriggerStay<T>(0) ? kHookTriggerStay : 0) |
                             (CollisionStay<T>(0) ? kHookCollisionStay : 0) |
                             (TriggerEnter<T>(0) ? kHookTriggerEnter : 0) |
                             (TriggerExit<T>(0) ? kHookTriggerExit : 0) |
                             (CollisionEnter<T>(0) ? kHookCollisionEnter : 0) |
                             (CollisionExit<T>(0) ? kHookCollisionExit : 0));
    }
};

template <class T>
std::uint16_t HookMaskOf() {
    return HookProbe<T>::Mask();
}

// Makes a component of type T, ready for SceneObject::AddComponent(unique_ptr). Factories use it.
template <class T>
std::unique_ptr<Component> MakeComponent() {
    auto c = std::make_unique<T>();
    c->hooks_ = HookMaskOf<T>();
    return c;
}

// ------------------------------------------------------------- SceneObject's component templates

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->hooks_ = HookMaskOf<T>();
    Attach(std::move(c));
    return raw;
}

inline Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
