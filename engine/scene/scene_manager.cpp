// Object creation and destruction, and the scene manager's requests.
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Makes scene objects and passes the rest of the scene work to the Runtime, which holds the
// builders and the request queue. A new object joins its parent's children or the active scene's
// roots at once, while destruction and scene loads are only requested. A load finds its builder by
// name and queues it; an asynchronous one also carries an operation that counts frames in Advance
// and ends with Complete.
SceneObject* CreateObject(std::string name, SceneObject* parent) {
    Runtime& rt = Runtime::Get();
    Scene& scene = parent ? parent->scene() : rt.activeScene();
    auto owned = std::make_unique<SceneObject>(std::move(name), scene);
    SceneObject* raw = owned.get();
    if (parent) {
        parent->children_.push_back(std::move(owned));
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy();
    } else {
        scene.roots_.push_back(std::move(owned));
    }
    return raw;
}

void Destroy(SceneObject* object) {
    if (object) Runtime::Get().RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Get().RequestDestroy(*component);
}

void MarkPersistent(SceneObject& object) {
    // Only roots sit in a scene's own list, so the climb finds the one entry to move, and the
    // whole tree goes with it.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene& persistent = Runtime::Get().persistentScene();
    Scene& from = root->scene();
    // Past this check the two root lists differ, so the push_back below can't invalidate `it`.
    if (&from == &persistent) return;
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from.roots_.end()) return;
    persistent.roots_.push_back(std::move(*it));
    from.roots_.erase(it);
    root->MoveToScene(persistent);
}

AwakeBatch::AwakeBatch() { Runtime::Get().BeginAwakeBatch(); }
AwakeBatch::~AwakeBatch() { Runtime::Get().EndAwakeBatch(); }

const std::vector<Component*>& AllComponents() { return Runtime::Get().components(); }

// --------------------------------------------------------------------------------- SceneManager

namespace {
SceneManager::Builder Resolve(const std::string& name) {
    Runtime& rt = Runtime::Get();
    // A registered builder wins over the resolver, whose answers aren't kept: each lookup asks it
    // again.
    if (auto it = rt.sceneBuilders().find(name); it != rt.sceneBuilders().end()) return it->second;
    if (rt.sceneResolver()) return rt.sceneResolver()(name);
    return {};
}

// The builder is fixed here, so registering the name again later doesn't alter a queued load. A
// plain load passes a null operation.
bool Request(const std::string& name, std::shared_ptr<AsyncOperation> operation) {
    SceneManager::Builder builder = Resolve(name);
    if (!builder) {
        Log::Error(fmt::format("Scene '{0}' couldn't be loaded: no scene has that name.", name));
        return false;
    }
    Runtime::Get().sceneRequests().push_back({name, std::move(operation), std::move(builder)});
    return true;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    Runtime::Get().sceneBuilders()[name] = std::move(builder);
}

void SceneManager::SetResolver(Resolver resolver) { Runtime::Get().sceneResolver() = std::move(resolver); }

bool SceneManager::Exists(const std::string& name) { return bool(Resolve(name)); }

void SceneManager::LoadScene(const std::string& name) { Request(name, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // Copied per operation, so a later SetAsyncLoadFrames leaves this load's length alone.
    op->framesNeeded_ = AsyncLoadFrames();
    if (!Request(name, op)) return nullptr;
    return op;
}

namespace {
// The run's setting: a new Runtime loads in one frame again.
RuntimeValue<int> g_asyncLoadFrames{1};
}  // namespace

int SceneManager::AsyncLoadFrames() { return g_asyncLoadFrames; }
// With a negative count, framesLoaded_ would never equal framesNeeded_ and the load would never be
// let in.
void SceneManager::SetAsyncLoadFrames(int frames) { g_asyncLoadFrames = std::max(frames, 1); }

// ------------------------------------------------------------------------------ AsyncOperation

bool AsyncOperation::Advance() {
    // With three frames needed, progress reads 0.3, 0.6, then 0.9; further calls only test the
    // permission.
    if (framesLoaded_ < framesNeeded_) {
        ++framesLoaded_;
        // The last frame lands on 0.9 exactly, whatever the float steps before it summed to.
        progress_ = framesLoaded_ == framesNeeded_ ? 0.9f : 0.9f * float(framesLoaded_) / float(framesNeeded_);
    }
    return framesLoaded_ == framesNeeded_ && allowSceneActivation;
}

void AsyncOperation::Complete() {
    // Both values are set before the event, so its listeners already read a finished operation.
    progress_ = 1;
    done_ = true;
    completed.Invoke();
}

Scene& SceneManager::ActiveScene() { return Runtime::Get().activeScene(); }
Scene& SceneManager::PersistentScene() { return Runtime::Get().persistentScene(); }
Event<Scene&>& SceneManager::SceneLoaded() { return Runtime::Get().sceneLoaded(); }

}  // namespace engine
