// Instantiate: copying the tree, then the fields with references remapped.
#include "engine/content/instantiate.h"

#include <fmt/format.h>

#include "engine/content/clone_map.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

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
    copy->layer = original.layer;
    copy->tag = original.tag;
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalRotationZ(from.localRotationZ());
    copy->transform().SetLocalScale(from.localScale());
    map.Add(&original, copy);
    for (const auto& c : original.components()) {
        if (!c->Alive()) continue;
        const TypeRegistry::Type* type = registry.Find(typeid(*c));
        if (!type || !type->makeComponent) {
            Log::Error(fmt::format("Instantiate: a component of type {0} on '{1}' is not registered and is left "
                                   "out of the copy.", DottedName(typeid(*c)), original.name()));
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

}  // namespace

SceneObject* CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map) {
    std::vector<ComponentPair> pairs;
    map.Clear();
    SceneObject* copy = CopyObject(original, parent, map, pairs);
    if (!parent) {
        const Transform& from = original.transform();
        copy->transform().SetPosition(from.position());
        copy->transform().SetRotationZ(from.rotationZ());
        copy->transform().SetLocalScale(from.lossyScale());
    }
    map.Seal();
    for (const ComponentPair& p : pairs) {
        void* source = p.type->componentSelf(const_cast<Component&>(*p.original));
        void* target = p.type->componentSelf(*p.copy);
        CopyFields(p.type->fields(source), source, target, map);
    }
    return copy;
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    AwakeBatch batch;
    return CloneTree(original, parent, map);
}

Component* InstantiateComponent(const Component& component, SceneObject* parent) {
    CloneMap map;
    AwakeBatch batch;
    CloneTree(component.gameObject(), parent, map);
    return static_cast<Component*>(map.Find(&component));
}

}  // namespace engine
