// EPool: the registry of scene-object pools, keyed by a 32-bit hash of the template's name, so a copy
// (which bears exactly its template's name) finds its pool by its own name. A renamed copy no longer
// does and is destroyed when given back.
//
// Put away means: moved to (99999, 99999, 99999) for an active-mode pool, deactivated otherwise.
// Main thread only.
#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "framework/core/resource/pool.h"

namespace GameEngine::Core::Resource {

class EPool {
public:
    // Creates the pool of `instance`; ignored when its name is already registered. No copy is made now:
    // the first Instantiate grows the pool by `capacity`.
    static void Register(engine::SceneObject* instance, int capacity, bool active);
    // A copy of `instance`: from its pool (growing it by its capacity when one or no idle copy is
    // left), else a fresh engine clone as active as the template (`active` unused then).
    static engine::SceneObject* Instantiate(engine::SceneObject* instance, bool active);
    // Instantiate(instance, false), then moved to `position`, then set active or not by `active`.
    static engine::SceneObject* Instantiate(engine::SceneObject* instance, engine::Vec3 position, bool active);
    // Gives a copy back to its pool (put away; a second give-back changes nothing), or destroys it.
    static void Destroy(engine::SceneObject* instance);
    // Empties every pool's idle queue; registrations stay.
    static void Release();
    static void UnRegister(engine::SceneObject* instance);

    static std::uint32_t Hash(std::string_view name);

private:
    struct SizeAndStatus {
        int capacity;
        bool active;
    };
    static void PutAway(engine::SceneObject* instance, bool activeMode);
    static std::unordered_map<std::uint32_t, Pool<engine::SceneObject>>& pools();
    static std::unordered_map<std::uint32_t, SizeAndStatus>& poolSize();
};

}  // namespace GameEngine::Core::Resource
