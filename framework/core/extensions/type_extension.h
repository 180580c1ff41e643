// TypeExtension: type helpers over the global TypeCatalog: lookup by name across modules, base-type
// walks, and the concrete types that derive from or implement a type.
//
// Two caches, never cleared: names found outside the default lookup, and each type's list of
// implementations. A module added after a type's implementations were listed is not seen by that
// list; list them after every module has registered.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/extensions/type_catalog.h"

namespace GameEngine::Core::Extension::TypeExtension {

// The type of that full name: from the name cache, else from the default lookup (not cached), else
// the first of that name over every module in load order (cached). None if no module has it.
const TypeInfo* GetDepthType(std::string_view typeName);
// The last type before the root when climbing from `type` through its bases; a type whose base is the
// root, or which has none, is itself the result.
const TypeInfo& GetDeepestBaseType(const TypeInfo& type);
// Whether `baseTypeCompare` is `type` or one of its bases, not counting the type directly below the
// root, which the walk never compares (nor the root).
bool GetBaseOfType(const TypeInfo& type, const TypeInfo& baseTypeCompare);

// Every concrete (neither interface nor abstract) type that `type` is assignable from, over every
// module in load order and each module's types in order. The same list object on every call.
const std::vector<const TypeInfo*>& GetAllTypeThatImplement(const TypeInfo& type);
// Their short names, in the same order, through the same cache.
std::vector<std::string> GetAllNamesThatImplement(const TypeInfo& type);

// The same for the C++ type T, which must have been added with TypeCatalog::AddType<T>; for any other
// T the list is empty.
template <class T>
const std::vector<const TypeInfo*>& GetAllTypeThatImplement() {
    static const std::vector<const TypeInfo*> none;
    const TypeInfo* t = TypeCatalog::Global().Of<T>();
    return t ? GetAllTypeThatImplement(*t) : none;
}
template <class T>
std::vector<std::string> GetAllNamesThatImplement() {
    const TypeInfo* t = TypeCatalog::Global().Of<T>();
    return t ? GetAllNamesThatImplement(*t) : std::vector<std::string>{};
}

}  // namespace GameEngine::Core::Extension::TypeExtension
