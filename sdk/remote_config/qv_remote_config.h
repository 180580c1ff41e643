// QV_RemoteConfig: the data asset that declares every remote variable with its type and default text
// ("RemoteConfig/RemoteConfigData"). A key is readable through QV_Data only when this asset declares
// it; the entries' order is the order in which fetched values are stored.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/enum_names.h"

namespace QuorvaneSDK {

// One declared remote variable.
struct RemoteConfigData {
    enum class DATA_TYPE : int { NUMBER = 0, BOOLEAN = 1, STRING = 2 };

    // The remote key, and the preferences key its fetched value is stored under (compared exactly).
    std::string VariableName;
    DATA_TYPE Type = DATA_TYPE::NUMBER;
    // NUMBER: a decimal integer; BOOLEAN: "true" in any case is true, anything else false; STRING: as is.
    std::string DefaultValue;

    template <class V>
    void Fields(V& v) {
        v("VariableName", VariableName);
        v("Type", Type);
        v("DefaultValue", DefaultValue);
    }
};

class QV_RemoteConfig : public engine::DataAsset {
public:
    QV_RemoteConfig() = default;
    // An asset made in code rather than loaded from content.
    explicit QV_RemoteConfig(std::vector<RemoteConfigData> data) : _data(std::move(data)) {}

    const std::vector<RemoteConfigData>& Data() const { return _data; }

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }

private:
    std::vector<RemoteConfigData> _data;
};

}  // namespace QuorvaneSDK

template <>
struct engine::EnumNames<QuorvaneSDK::RemoteConfigData::DATA_TYPE> {
    static constexpr std::string_view names[] = {"NUMBER", "BOOLEAN", "STRING"};
};
