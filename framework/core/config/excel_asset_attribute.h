// ExcelAssetAttribute: marks a config type for the content editor's spreadsheet import. In C++ the
// mark is a specialisation attached to the type:
//
//   template <> struct ExcelExtension::ExcelAsset<ItemConfig> {
//       static constexpr ExcelExtension::ExcelAssetAttribute value{"Excel/Item.xlsx", "Config/ItemConfig"};
//   };
//
// Only the editor's tools read it; the game never does.
#pragma once
#include <optional>
#include <string_view>

namespace ExcelExtension {

struct ExcelAssetAttribute {
    std::string_view ExcelPath;
    std::string_view ConfigPath;
    bool IsAutoConvertExcel = true;
};

template <class T>
struct ExcelAsset {};

// The type's mark, or none when it has none.
template <class T>
constexpr std::optional<ExcelAssetAttribute> ExcelAssetOf() {
    if constexpr (requires { ExcelAsset<T>::value; })
        return ExcelAsset<T>::value;
    else
        return std::nullopt;
}

}  // namespace ExcelExtension
