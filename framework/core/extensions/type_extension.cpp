// TypeExtension: the two caches and the walks.
#include "framework/core/extensions/type_extension.h"

#include <map>
#include <unordered_map>

namespace GameEngine::Core::Extension::TypeExtension {
namespace {

struct Caches {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> cacheType;
    // References to mapped values survive a rehash, which is what lets GetAllTypeThatImplement
    // return its list by reference.
    std::unordered_map<const TypeInfo*, std::vector<const TypeInfo*>> cacheImplement;
};

Caches& State() {
    static Caches caches;
    return caches;
}

}  // namespace

const TypeInfo* GetDepthType(std::string_view typeName) {
    auto& cache = State().cacheType;
    // The cache comes first, so a name once found outside the default modules keeps its answer
    // even if a default module later adds the same name.
    if (auto it = cache.find(typeName); it != cache.end()) return it->second;
    const TypeCatalog& catalog = TypeCatalog::Global();
    if (const TypeInfo* t = catalog.FindDefault(typeName)) return t;
    for (const TypeModule& m : catalog.Modules())
        for (const TypeInfo& t : m.types)
            if (t.fullName == typeName) {
                cache.emplace(std::string(typeName), &t);
                return &t;
            }
    // A miss is not cached, so the name can still be found after a later module registers it.
    return nullptr;
}

const TypeInfo& GetDeepestBaseType(const TypeInfo& type) {
    const TypeInfo* root = &TypeCatalog::Global().Root();
    // With Object, A, B and C each deriving from the one before, C climbs to B and then A, and
    // stops because A's base is the root.
    const TypeInfo* t = &type;
    while (t->base && t->base != root) t = t->base;
    return *t;
}

bool GetBaseOfType(const TypeInfo& type, const TypeInfo& baseTypeCompare) {
    const TypeInfo* root = &TypeCatalog::Global().Root();
    // The loop condition is tested before the comparison. In a chain Object, A, B, starting at B
    // compares B alone and ends on reaching A, so asking about A gives false.
    for (const TypeInfo* t = &type; t->base && t->base != root; t = t->base)
        if (t == &baseTypeCompare) return true;
    return false;
}

const std::vector<const TypeInfo*>& GetAllTypeThatImplement(const TypeInfo& type) {
    auto& cache = State().cacheImplement;
    if (auto it = cache.find(&type); it != cache.end()) return it->second;
    std::vector<const TypeInfo*> found;
    for (const TypeModule& m : TypeCatalog::Global().Modules())
        for (const TypeInfo& t : m.types)
            if (type.IsAssignableFrom(t) && !t.isInterface && !t.isAbstract) found.push_back(&t);
    // An empty result is stored too, so a type without implementations is scanned for just once.
    // The list includes the type itself when it is concrete.
    return cache.emplace(&type, std::move(found)).first->second;
}

std::vector<std::string> GetAllNamesThatImplement(const TypeInfo& type) {
    std::vector<std::string> names;
    // Name() returns a view into the catalog, and emplace_back copies it into a string the caller
    // owns.
    for (const TypeInfo* t : GetAllTypeThatImplement(type)) names.emplace_back(t->Name());
    return names;
}

}  // namespace GameEngine::Core::Extension::TypeExtension
