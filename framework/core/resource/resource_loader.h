// IResourceLoader: the framework's road to the engine's resource store, and EngineResourceLoader, its
// one implementation, which keeps every asset it loaded in a cache keyed by path alone.
//
// The cache only grows: an entry is never replaced or removed, also not by Release, so a path cached
// as one type fails (LoadInstance) or gives none (LoadAsync) when asked for as another.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/content/asset.h"
#include "engine/core/routine.h"
#include "framework/core/resource/asset_type.h"

namespace GameEngine::Core::Resource {

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // The asset at `key` as `type`, loaded now. Throws engine::NullReferenceError
    // "Error LoadInstance <type> at path: <key>" when there is none of that type.
    virtual engine::AssetRef<engine::Asset> LoadInstance(const std::string& key, const AssetType& type) = 0;
    // The same over frames: completes the frame after the store read it, or at once from the cache
    // (none when cached as another type). Fails with "Error LoadAsync <type> at path: <key>".
    virtual engine::Task<engine::AssetRef<engine::Asset>> LoadAsync(std::string key, const AssetType& type) = 0;
    // Gives the asset's memory back to the engine (a template's stored tree is destroyed).
    virtual void Release(const engine::AssetRef<engine::Asset>& obj) = 0;

    template <class T>
    Handle<T> LoadInstance(const std::string& key) {
        return HandleOf<T>(LoadInstance(key, AssetTypeOf<T>()));
    }
    template <class T>
    engine::Task<Handle<T>> LoadAsync(std::string key) {
        co_return HandleOf<T>(co_await LoadAsync(std::move(key), AssetTypeOf<T>()));
    }
};

class EngineResourceLoader : public IResourceLoader {
public:
    using IResourceLoader::LoadAsync;
    using IResourceLoader::LoadInstance;
    engine::AssetRef<engine::Asset> LoadInstance(const std::string& key, const AssetType& type) override;
    engine::Task<engine::AssetRef<engine::Asset>> LoadAsync(std::string key, const AssetType& type) override;
    void Release(const engine::AssetRef<engine::Asset>& obj) override;

private:
    std::unordered_map<std::string, engine::AssetRef<engine::Asset>> cache;
};

}  // namespace GameEngine::Core::Resource
