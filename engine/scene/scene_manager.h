// Creating and destroying objects, finding components, and loading scenes by name.
//
// Scenes are made by builders registered by name (content registers one per scene file). A load
// requested during a frame is applied at the start of the next one: the old scene's objects are
// destroyed (OnDisable, OnDestroy), then the new scene's are made and woken (Awake, OnEnable), and
// SceneLoaded runs. Objects marked persistent live in a scene that is never unloaded.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Makes an object in the active scene (or under `parent`, in its scene). Active from the start.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
// Requests destruction: every Ref to the object, its descendants and their components tests false at
// once; OnDisable and OnDestroy run at the end of the frame, children first. Null is ignored.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Moves the root that holds `object` to the persistent scene, which no scene load unloads.
void MarkPersistent(SceneObject& object);

// While one of these lives, new components are not woken; when the last one ends, every component
// made meanwhile gets Awake and OnEnable in the order it was made. Scene builds and template
// instantiation use it so that Awake sees every field and every sibling in place.
class AwakeBatch {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

// The runtime's components in creation order; entries of destroyed ones may be null until the end of
// the frame.
const std::vector<Component*>& AllComponents();

// First active-and-enabled component of type T (or derived) over the loaded scenes, in creation order.
template <class T>
T* FindFirstActive() {
    for (Component* c : AllComponents())
        if (c && c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// First component of type T, active or not.
template <class T>
T* FindFirst(bool includeInactive = true) {
    for (Component* c : AllComponents())
        if (c && c->Alive() && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// A scene load in progress. Its data loads at step 2 of the next SceneManager::AsyncLoadFrames()
// frames (progress rises in equal parts to 0.9) and stops at 0.9 until allowSceneActivation is set.
// The scene is switched in at step 2 of the first frame in which its data is in and it is allowed
// (with the default of one frame and the permission given, the frame after the request, like a
// plain load); then isDone() turns true, progress reads 1 and completed runs.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Event<> completed;

private:
    friend class Runtime;
    // One frame of loading (step 2); true when the scene may be switched in now.
    bool Advance();
    void Complete();

    int framesLoaded_ = 0;
    int framesNeeded_ = 1;
    float progress_ = 0;
    bool done_ = false;
    friend class SceneManager;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Finds a builder for a name no builder was registered under; returns an empty one if unknown.
    using Resolver = std::function<Builder(const std::string& name)>;

    static void Register(const std::string& name, Builder builder);
    static void SetResolver(Resolver resolver);
    static bool Exists(const std::string& name);

    // Unknown names log an error and change nothing.
    static void LoadScene(const std::string& name);
    // A load that runs over the next frames; null (with the error logged) for an unknown name. The
    // current scene stays until the operation is allowed to activate and its data is in.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // How many frames an asynchronous load takes to reach 0.9 (at least 1, the default), so tests can
    // watch a load in progress. A setting of the current Runtime.
    static int AsyncLoadFrames();
    static void SetAsyncLoadFrames(int frames);

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static Event<Scene&>& SceneLoaded();
};

}  // namespace engine
