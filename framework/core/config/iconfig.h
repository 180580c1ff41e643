// IConfig: a config asset, told once after it is loaded to build its lookup data from its fields.
#pragma once

namespace GameEngine::Core::Config {

class IConfig {
public:
    virtual ~IConfig() = default;
    virtual void OnMapValue() = 0;
};

}  // namespace GameEngine::Core::Config
