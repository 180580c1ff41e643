// EPool: growth, give-back and registration of scene-object pools.
#include "framework/core/resource/epool.h"

#include "engine/core/runtime_values.h"
#include "engine/scene/scene_manager.h"

namespace GameEngine::Core::Resource {

// The pools hold the run's objects, so they are the Runtime's values: a new Runtime has none.
std::unordered_map<std::uint32_t, Pool<engine::SceneObject>>& EPool::pools() {
    static engine::RuntimeValue<std::unordered_map<std::uint32_t, Pool<engine::SceneObject>>> p;
    return p;
}

std::unordered_map<std::uint32_t, EPool::SizeAndStatus>& EPool::poolSize() {
    static engine::RuntimeValue<std::unordered_map<std::uint32_t, SizeAndStatus>> s;
    return s;
}

// FNV-1a.
std::uint32_t EPool::Hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // The multiply wraps modulo 2^32, and unsigned char keeps bytes above 127 from sign-extending
    // into the hash. An empty name gives 2166136261.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

void EPool::PutAway(engine::SceneObject* instance, bool activeMode) {
    if (activeMode)
        instance->transform().SetPosition({99999, 99999, 99999});
    else
        instance->SetActive(false);
}

void EPool::Register(engine::SceneObject* instance, int capacity, bool active) {
    const std::uint32_t key = Hash(instance->name());
    // The first registration wins, even when another template shares the name. Both maps gain and
    // lose a key together, which is why at(key) in Instantiate and Destroy finds its entry.
    if (poolSize().count(key)) return;
    poolSize().emplace(key, SizeAndStatus{capacity, active});
    pools().emplace(key, Pool<engine::SceneObject>(instance));
}

engine::SceneObject* EPool::Instantiate(engine::SceneObject* instance, bool active) {
    const std::uint32_t key = Hash(instance->name());
    auto it = pools().find(key);
    if (it == pools().end()) {
        engine::SceneObject* copy = engine::Instantiate(*instance);
        // With the template's exact name, the copy can still be given back to a pool registered
        // after it was made.
        copy->SetName(instance->name());
        return copy;
    }
    const SizeAndStatus status = poolSize().at(key);
    Pool<engine::SceneObject>& pool = it->second;
    // With capacity 5, the first call grows 0 to 5 and leaves 4 idle. The fifth call finds 1,
    // grows to 6 and leaves 5.
    if (pool.Count() <= 1)
        pool.PreLoad(status.capacity, [activeMode = status.active](engine::SceneObject* o) { PutAway(o, activeMode); });
    engine::SceneObject* copy = pool.Reuse();
    if (copy && !status.active && active) copy->SetActive(true);
    return copy;
}

engine::SceneObject* EPool::Instantiate(engine::SceneObject* instance, engine::Vec3 position, bool active) {
    // Passing false keeps a deactivated pool copy inactive until it has been moved, so it is not
    // activated at its old position.
    engine::SceneObject* copy = Instantiate(instance, false);
    if (!copy) return nullptr;
    copy->transform().SetPosition(position);
    copy->SetActive(active);
    return copy;
}

void EPool::Destroy(engine::SceneObject* instance) {
    if (!instance) return;
    const std::uint32_t key = Hash(instance->name());
    auto it = pools().find(key);
    if (it == pools().end()) {
        engine::Destroy(instance);
        return;
    }
    // Release returns false for a copy that is already idle, so it is not put away twice.
    if (it->second.Release(instance)) PutAway(instance, poolSize().at(key).active);
}

void EPool::Release() {
    for (auto& [key, pool] : pools()) pool.ReleaseAll();
}

void EPool::UnRegister(engine::SceneObject* instance) {
    // Copies still in use when their pool goes are destroyed by a later Destroy, which no longer
    // finds their key.
    const std::uint32_t key = Hash(instance->name());
    pools().erase(key);
    poolSize().erase(key);
}

}  // namespace GameEngine::Core::Resource
