// EngineResourceLoader: the cache in front of the engine's resource store.
#include "framework/core/resource/resource_loader.h"

#include <fmt/format.h>

#include "engine/content/resources.h"
#include "engine/core/errors.h"

namespace GameEngine::Core::Resource {

// Puts one path-keyed cache before the engine store for both blocking and frame-spread loads. Each
// load tries the cache first, checks the asset's type, and stores only what passed, so a failed
// path is asked for again next time.
engine::AssetRef<engine::Asset> EngineResourceLoader::LoadInstance(const std::string& key, const AssetType& type) {
    if (auto it = cache.find(key); it != cache.end()) {
        // A cached asset of another type falls through to the throw without asking the store
        // again.
        if (type.accepts(*it->second)) return it->second;
    } else if (engine::AssetRef<engine::Asset> asset = engine::Resources::Load(key); asset && type.accepts(*asset)) {
        cache.emplace(key, asset);
        return asset;
    }
    throw engine::NullReferenceError(fmt::format("Error LoadInstance {0} at path: ", type.name) + key);
}

engine::Task<engine::AssetRef<engine::Asset>> EngineResourceLoader::LoadAsync(std::string key, const AssetType& type) {
    if (auto it = cache.find(key); it != cache.end()) co_return type.accepts(*it->second) ? it->second : nullptr;
    auto request = engine::Resources::LoadAsync(key);
    while (!request->isDone()) co_await engine::NextFrame();
    // The empty check comes first because accepts needs an actual asset.
    if (!request->asset() || !type.accepts(*request->asset()))
        throw engine::NullReferenceError(fmt::format("Error LoadAsync {0} at path: ", type.name) + key);
    // Two overlapping loads of one path: the first to finish stays cached and both get it.
    auto [entry, added] = cache.emplace(key, request->asset());
    // The entry may have been stored by another load during the wait, so its type is checked
    // again.
    co_return type.accepts(*entry->second) ? entry->second : nullptr;
}

void EngineResourceLoader::Release(const engine::AssetRef<engine::Asset>& obj) {
    // An empty reference is ignored, so the none that LoadAsync can return may be passed here.
    if (obj) engine::Resources::Unload(*obj);
}

}  // namespace GameEngine::Core::Resource
