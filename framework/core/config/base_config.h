// BaseConfig: the usual base of config assets: a data asset with the import tool's two fields.
// Subclasses declare their own Fields and call BaseConfig::Fields(v) from it to keep these two.
#pragma once
#include <string>

#include "engine/content/data_asset.h"
#include "framework/core/config/iconfig.h"

namespace GameEngine::Core::Config {

class BaseConfig : public engine::DataAsset, public IConfig {
public:
    std::string fileUrl;  // content: where the source spreadsheet lives (import tool)
    bool enable = true;   // content

    template <class V>
    void Fields(V& v) {
        v("fileUrl", fileUrl);
        v("enable", enable);
    }

    // Hooks of the content editor's import tool; nothing in the game calls them.
    virtual void OnPostImported() {}
    virtual void OnGuiEnable() {}
    void OnMapValue() override = 0;
};

}  // namespace GameEngine::Core::Config
