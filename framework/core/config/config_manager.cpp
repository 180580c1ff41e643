// ConfigManager: the load sequence and lookup by type.
#include "framework/core/config/config_manager.h"

#include <fmt/format.h>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "framework/core/resource/eobject.h"

namespace GameEngine::Core::Config {


std::vector<std::string> ConfigManager::AssetsPath() {
    return {"ItemConfig", "SoundConfig", "ShopConfig", "DailyRewardConfig", "LuckyRollConfig", "LevelConfig"};
}

engine::Task<> ConfigManager::Load() {
    // The empty table is in place before the first await, so from here on Find throws
    // TypeLoadError, not NullReferenceError, for a config that has not arrived yet.
    cache = std::make_unique<std::unordered_map<std::type_index, Entry>>();
    for (const std::string& name : AssetsPath()) {
        engine::AssetRef<engine::DataAsset> asset =
            co_await Resource::EObject::LoadAsync<engine::DataAsset>("Config/" + name);
        // DataAsset and IConfig are separate bases, so only a runtime cast can cross from one to
        // the other; it gives null when the asset does not implement IConfig.
        auto* config = dynamic_cast<IConfig*>(asset.get());
        if (!config) {
            engine::Log::Error(fmt::format("Error parse to {0} from: ", engine::QualifiedName<IConfig>()) + name);
            continue;
        }
        config->OnMapValue();
        const engine::Asset& object = *asset;
        // typeid on a reference to a polymorphic object yields its concrete type, the same key
        // that Get looks up with typeid(T).
        const std::type_index type = typeid(object);
        // OnMapValue has already run on a duplicate by the time it is refused here.
        if (!cache->emplace(type, Entry{asset, config}).second)
            throw engine::ArgumentError(fmt::format("An item with the same key has already been added. Key: {0}",
                                                    engine::QualifiedName(type)));
    }
    HasLoaded = true;
    co_await engine::NextFrame();
}

IConfig* ConfigManager::Find(std::type_index type, const std::string& typeName) {
    if (!cache) throw engine::NullReferenceError("ConfigManager.Get before ConfigManager.Load started");
    auto it = cache->find(type);
    if (it == cache->end()) throw TypeLoadError("Unload config by type " + typeName);
    return it->second.config;
}

}  // namespace GameEngine::Core::Config
