// The type registry's tables and lookups.
#include "engine/content/type_registry.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

// Keeps registered types in one table with two indexes, by name and by C++ type. Add stores a type
// only when both are free, so the indexes cover the same entries. Entries are not removed, so a
// pointer from Find lasts as long as the registry. Names for messages are looked up here first and
// demangled otherwise.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(Type type) {
    if (auto it = byName_.find(type.name); it != byName_.end()) {
        // Repeating a name for the same type is dropped silently.
        if (it->second->type != type.type)
            Log::Error(fmt::format("Type name '{0}' is already registered for another type; the second "
                                   "registration is ignored.", type.name));
        return;
    }
    if (byType_.count(type.type)) {
        Log::Error(fmt::format("Type '{0}' is already registered under another name; '{1}' is ignored.",
                               byType_.at(type.type)->name, type.name));
        return;
    }
    const Type& stored = types_.emplace_back(std::move(type));
    // Both keys come from the stored entry, since `type` has been moved from.
    byName_.emplace(stored.name, &stored);
    byType_.emplace(stored.type, &stored);
}

const TypeRegistry::Type* TypeRegistry::Find(std::string_view typeName) const {
    auto it = byName_.find(typeName);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeRegistry::Type* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::QualifiedName(std::type_index type) const {
    if (const Type* t = Find(type)) return t->name;
    return DottedName(type);
}

std::string QualifiedName(std::type_index type) { return TypeRegistry::Global().QualifiedName(type); }

}  // namespace engine
