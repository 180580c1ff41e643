// TypeCatalog: modules, types and assignability.
#include "framework/core/extensions/type_catalog.h"

#include <utility>

namespace GameEngine::Core::Extension {

std::string_view TypeInfo::Name() const {
    const auto dot = fullName.rfind('.');
    // The cut is made on a view, not on the string, whose substr would return a temporary and
    // leave the result dangling. The result points into fullName and lives no longer than it.
    return dot == std::string::npos ? std::string_view(fullName) : std::string_view(fullName).substr(dot + 1);
}

namespace {
// Climbs the base chain and, at each level, searches that type's interfaces recursively. Types are
// matched by address, so a copy of a TypeInfo is a different type.
bool Reaches(const TypeInfo* from, const TypeInfo& target) {
    for (const TypeInfo* t = from; t; t = t->base) {
        if (t == &target) return true;
        for (const TypeInfo* i : t->interfaces)
            if (Reaches(i, target)) return true;
    }
    return false;
}
}  // namespace

bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const { return Reaches(&other, *this); }

TypeCatalog::TypeCatalog() {
    TypeModule& core = AddModule("core", true);
    // Added directly because AddType would ask for Root(), which does not exist until this entry
    // is in place.
    core.types.push_back(TypeInfo{"Object", nullptr, {}, false, false});
}

TypeCatalog& TypeCatalog::Global() {
    static TypeCatalog catalog;
    return catalog;
}

TypeModule& TypeCatalog::AddModule(std::string name, bool defaultLookup) {
    // Appending to a deque leaves references to its elements valid, so modules returned earlier
    // stay usable.
    modules_.push_back(TypeModule{std::move(name), defaultLookup, {}});
    return modules_.back();
}

const TypeInfo& TypeCatalog::AddType(TypeModule& module, TypeInfo info) {
    // An interface keeps a null base, so the root is not assignable from it through the base
    // chain.
    if (!info.base && !info.isInterface) info.base = &Root();
    module.types.push_back(std::move(info));
    return module.types.back();
}

const TypeInfo* TypeCatalog::FindDefault(std::string_view fullName) const {
    for (const TypeModule& m : modules_) {
        if (!m.defaultLookup) continue;
        for (const TypeInfo& t : m.types)
            if (t.fullName == fullName) return &t;
    }
    return nullptr;
}

}  // namespace GameEngine::Core::Extension
