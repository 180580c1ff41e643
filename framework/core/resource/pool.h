// Pool<T>: idle copies of one template, handed out oldest first instead of made anew. Used by EPool.
//
// Copies are engine clones of the model named exactly like it. Idle copies are held by Ref: one that
// was destroyed with its scene stays queued and is handed out as none.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>

#include "engine/content/instantiate.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace GameEngine::Core::Resource {

template <class T>
class Pool {
public:
    explicit Pool(T* templateObject) : model(templateObject) {}

    // The oldest idle copy; none when the queue is empty (a pool of capacity 0 never grows).
    T* Reuse() {
        if (collection.empty()) return nullptr;
        T* out = collection.front().Get();
        collection.pop_front();
        return out;
    }
    // `count` times: a copy, `callback` with it, into the queue. Synchronous.
    void PreLoad(int count, const std::function<void(T*)>& callback) {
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
    T* Instantiate() {
        T* copy = engine::Instantiate(*model.Get());
        if constexpr (std::is_same_v<T, engine::SceneObject>) copy->SetName(model->name());
        else copy->gameObject().SetName(model->name());
        return copy;
    }

    std::deque<engine::Ref<T>> collection;
    engine::Ref<T> model;
};

}  // namespace GameEngine::Core::Resource
