// ObjectWatcher: told of the changes to a scene object that an engine system mirrors outside the scene
// graph. Physics watches the objects whose colliders it keeps in Box2D, so between steps it looks
// at the changed ones only instead of every collider.
//
// Gotchas:
// - An object has at most one watcher (SceneObject::SetWatcher); physics is the one that sets it.
// - Calls come from inside the change (a Transform setter, SetParent, SetLayer): note the change and
//   act on it later; do not change the scene graph from here.
#pragma once

namespace engine {

class SceneObject;

class ObjectWatcher {
public:
    // The object's world position, rotation or scale changed: its own Transform or an ancestor's.
    virtual void Moved(SceneObject& object) = 0;
    // SetLayer gave the object another layer.
    virtual void LayerChanged(SceneObject& object) = 0;

protected:
    ~ObjectWatcher() = default;
};

}  // namespace engine
