// Instantiate: copying the tree, then the fields with references remapped.
#include "engine/content/instantiate.h"

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/content/clone_map.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// Copies a scene-object tree in two passes. CopyObject first makes the objects and components,
// recording each original and its copy in the map and each component pair in a list. CloneTree
// then seals the map and copies the content fields pair by pair, so references can be remapped
// whichever part of the tree they point to. Instantiate and InstantiateComponent wrap this in an
// AwakeBatch and borrow their buffers from a stack of reusable sets.
struct ComponentPair {
    const Component* original;
    Component* copy;
    const TypeRegistry::Type* type;
};

SceneObject* CopyObject(const SceneObject& original, SceneObject* parent, CloneMap& map,
                        std::vector<ComponentPair>& pairs) {
    const TypeRegistry& registry = TypeRegistry::Global();
    SceneObject* copy = CreateObject(original.name(), parent);
    if (!original.activeSelf()) copy->SetActive(false);
    copy->SetLayer(original.layer());
    copy->tag = original.tag;
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalRotationZ(from.localRotationZ());
    copy->transform().SetLocalScale(from.localScale());
    map.Add(&original, copy);
    for (const auto& c : original.components()) {
        // Dead components, like dead children below, get no copy and no entry in the map.
        if (!c->Alive()) continue;
        const Component& component = *c;
        const TypeRegistry::Type* type = registry.Find(typeid(component));
        if (!type || !type->makeComponent) {
            Log::Error(fmt::format("Instantiate: a component of type {0} on '{1}' is not registered and is left "
                                   "out of the copy.", DottedName(typeid(component)), original.name()));
            continue;
        }
        Component* made = copy->AddComponent(type->makeComponent());
        made->SetEnabled(c->enabled());
        map.Add(c.get(), made);
        pairs.push_back({c.get(), made, type});
    }
    for (const auto& child : original.childList())
        if (child->Alive()) CopyObject(*child, copy, map, pairs);
    return copy;
}

// Buffers reused from one copy to the next, so a copy allocates only its own objects. One set per
// nesting level: a component's constructor may itself instantiate.
struct Scratch {
    CloneMap map;
    std::vector<ComponentPair> pairs;
};
// Takes the set at the current depth and gives it back on destruction, so leases must end in
// reverse order, as locals do. Instantiate holds set 0 for its map while CloneTree takes set 1 for
// its pairs. The depth is shared and unlocked, so copies must not run on two threads at once.
class ScratchLease {
public:
    ScratchLease() {
        // Held by pointer so that growing the vector does not move a set an outer lease is using.
        static std::vector<std::unique_ptr<Scratch>> sets;
        if (depth_ == sets.size()) sets.push_back(std::make_unique<Scratch>());
        scratch_ = sets[depth_++].get();
    }
    ~ScratchLease() { --depth_; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *scratch_; }

private:
    static inline std::size_t depth_ = 0;
    Scratch* scratch_;
};

}  // namespace

SceneObject* CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map) {
    ScratchLease lease;
    std::vector<ComponentPair>& pairs = (*lease).pairs;
    pairs.clear();
    map.Clear();
    SceneObject* copy = CopyObject(original, parent, map, pairs);
    // CopyObject gave the root the original's local pose, which means something else without the
    // parent. An original at local x 1 under an unrotated, unscaled parent at x 10 would land at
    // 1; this puts it at 11.
    if (!parent) {
        const Transform& from = original.transform();
        copy->transform().SetPosition(from.position());
        copy->transform().SetRotationZ(from.rotationZ());
        copy->transform().SetLocalScale(from.lossyScale());
    }
    // Comes after the last Add and before the first CopyFields, which looks references up in the
    // map.
    map.Seal();
    for (const ComponentPair& p : pairs) {
        void* source = p.type->componentSelf(const_cast<Component&>(*p.original));
        void* target = p.type->componentSelf(*p.copy);
        CopyFields(p.type->fields(source), source, target, map);
    }
    return copy;
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    ScratchLease lease;
    // Declared after the lease, so the batch ends first, while the map's set is still reserved.
    AwakeBatch batch;
    return CloneTree(original, parent, (*lease).map);
}

Component* InstantiateComponent(const Component& component, SceneObject* parent) {
    ScratchLease lease;
    AwakeBatch batch;
    CloneTree(component.gameObject(), parent, (*lease).map);
    // Looked up before the batch and the lease end, while the map still belongs to this call.
    return static_cast<Component*>((*lease).map.Find(&component));
}

}  // namespace engine
