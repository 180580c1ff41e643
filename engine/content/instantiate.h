// Instantiate: a deep copy of a scene-object tree (a template or a live object).
//
// Copied: names (exactly, no suffix), activation, layers, tags, transforms, and every component of a
// registered type with its content fields, through each type's field table, never through JSON.
// References that point into the copied tree are remapped to the copy; references outside it stay.
// Fields that are not content fields keep the constructor's defaults. Awake and OnEnable run once the
// whole copy is in place, so Awake sees every field set. A component of an unregistered type cannot be
// made again: it is left out of the copy, with an error logged.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

class CloneMap;

// The copy is a root of the active scene at the original's world pose, or a child of `parent` with
// the original's local pose.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

// Copies the component's object and returns the copy's counterpart of `component`.
Component* InstantiateComponent(const Component& component, SceneObject* parent = nullptr);
template <class T>
T* Instantiate(const T& component, SceneObject* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(component, parent));
}

// The copy itself, for loaders that already hold an AwakeBatch: wakes nothing. `map` ends up holding
// every original → copy pair, sealed.
SceneObject* CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map);

}  // namespace engine
