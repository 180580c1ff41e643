// ConfigManager: loads the six config assets from "Config/<name>" once, in AssetsPath order, and
// hands them out by their exact concrete type.
//
// Load() is a task: await it (or wait for HasLoaded) before Get. An asset that is not an IConfig is
// logged and skipped; a missing asset or two configs of one concrete type end the task with that
// error, leaving HasLoaded false and the later paths unloaded.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime_values.h"
#include "engine/content/asset.h"
#include "engine/content/type_name.h"
#include "engine/core/errors.h"
#include "engine/core/routine.h"
#include "framework/core/config/iconfig.h"

namespace GameEngine::Core::Config {

// "a type-load error": Get of a type that was not loaded.
class TypeLoadError : public engine::Error {
public:
    using engine::Error::Error;
};

class ConfigManager {
public:
    static inline engine::RuntimeValue<bool> HasLoaded{false};

    // A new list on each call: ItemConfig, SoundConfig, ShopConfig, DailyRewardConfig, LuckyRollConfig,
    // LevelConfig.
    static std::vector<std::string> AssetsPath();

    // Loads every path, calling OnMapValue on each config as it arrives; completes one frame after
    // HasLoaded turns true.
    static engine::Task<> Load();

    // The config of exactly type T (a base type finds nothing). Throws TypeLoadError
    // "Unload config by type <T>" when there is none, and engine::NullReferenceError before Load.
    template <class T>
    static T* Get() {
        return dynamic_cast<T*>(Find(typeid(T), engine::QualifiedName<T>()));
    }

private:
    static IConfig* Find(std::type_index type, const std::string& typeName);
    struct Entry {
        engine::AssetRef<engine::Asset> asset;  // keeps the config alive
        IConfig* config;
    };
    static inline engine::RuntimeValue<std::unique_ptr<std::unordered_map<std::type_index, Entry>>> cache;
};

}  // namespace GameEngine::Core::Config
