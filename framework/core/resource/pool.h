// Pool<T>: idle copies of one template, handed out oldest first instead of made anew. Used by EPool.
//
// Copies are engine clones of the model named exactly like it. Idle copies are held by Ref: one that
// was destroyed with its scene stays queued and is handed out as none. A pool whose template was
// destroyed makes no more copies (an error is logged), so once its idle copies are used up it hands
// out none.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace GameEngine::Core::Resource {

template <class T>
class Pool {
public:
    explicit Pool(T* templateObject) : model(templateObject), modelName(NameOf(*templateObject)) {}

    // The oldest idle copy; none when the queue is empty (a pool of capacity 0 never grows).
    T* Reuse() {
        if (collection.empty()) return nullptr;
        T* out = collection.front().Get();
        collection.pop_front();
        return out;
    }
    // `count` times: a copy, `callback` with it, into the queue. Synchronous. A destroyed template
    // makes no copy: one error, and the queue stays as it was.
    void PreLoad(int count, const std::function<void(T*)>& callback) {
        if (count > 0 && !model) {
            engine::Log::Error(fmt::format("Pool of '{0}': its template was destroyed; no copy is made", modelName));
            return;
        }
        for (int i = 0; i < count; ++i) {
            T* copy = Instantiate();
            if (callback) callback(copy);
            collection.emplace_back(copy);
        }
    }
    // False, changing nothing, when `instance` is already idle here.
    bool Release(T* instance) {
        if (std::find(collection.begin(), collection.end(), engine::Ref<T>(instance)) != collection.end()) return false;
        collection.emplace_back(instance);
        return true;
    }
    // Forgets every idle copy; they stay in the scene, put away.
    void ReleaseAll() { collection = {}; }
    int Count() const { return int(collection.size()); }

private:
    static const std::string& NameOf(const T& object) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) return object.name();
        else return object.gameObject().name();
    }
    T* Instantiate() {
        T* copy = engine::Instantiate(*model.Get());
        modelName = NameOf(*model);
        if constexpr (std::is_same_v<T, engine::SceneObject>) copy->SetName(modelName);
        else copy->gameObject().SetName(modelName);
        return copy;
    }

    std::deque<engine::Ref<T>> collection;
    engine::Ref<T> model;
    std::string modelName;  // its latest name, for the error once the template is gone
};

}  // namespace GameEngine::Core::Resource
