// TypeCatalog: the runtime type information the toolbox's type helpers work over, where C++ has no
// reflection: named types with their base and interfaces, grouped into code modules in load order.
//
// The catalog starts with one module, "core", that holds the universal root type "Object" and is part
// of the default lookup. Modules that register later come after it in load order. Types keep their
// address for the catalog's life, so TypeInfo pointers may be kept. Register at start-up, on the main
// thread.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <unordered_map>
#include <vector>

namespace GameEngine::Core::Extension {

struct TypeInfo {
    std::string fullName;                      // dotted, namespace first: "GameEngine.Core.GameLoop"
    const TypeInfo* base = nullptr;            // none for the root and for interfaces
    std::vector<const TypeInfo*> interfaces;   // implemented (for an interface: extended) interfaces
    bool isInterface = false;
    bool isAbstract = false;

    // The name without its namespace: "GameLoop".
    std::string_view Name() const;
    // Whether a value of `other` is a value of this type: the same type, a base or an interface of it.
    bool IsAssignableFrom(const TypeInfo& other) const;
};

struct TypeModule {
    std::string name;
    bool defaultLookup = false;  // the program's main module and the core library
    std::deque<TypeInfo> types;  // in the module's order
};

class TypeCatalog {
public:
    TypeCatalog();
    TypeCatalog(const TypeCatalog&) = delete;
    TypeCatalog& operator=(const TypeCatalog&) = delete;

    static TypeCatalog& Global();

    const TypeInfo& Root() const { return modules_.front().types.front(); }
    // Appends a module in load order.
    TypeModule& AddModule(std::string name, bool defaultLookup = false);
    // Appends a type to `module`; a type with no base and not an interface gets the root as its base.
    const TypeInfo& AddType(TypeModule& module, TypeInfo info);
    // The same, and names the C++ type T as this type for the template lookups.
    template <class T>
    const TypeInfo& AddType(TypeModule& module, TypeInfo info) {
        const TypeInfo& added = AddType(module, std::move(info));
        bound_[std::type_index(typeid(T))] = &added;
        return added;
    }
    // The catalog type of C++ type T; none if it was never added with AddType<T>.
    template <class T>
    const TypeInfo* Of() const {
        auto it = bound_.find(std::type_index(typeid(T)));
        return it == bound_.end() ? nullptr : it->second;
    }

    const std::deque<TypeModule>& Modules() const { return modules_; }
    // The first type of that full name in the default-lookup modules, in load order.
    const TypeInfo* FindDefault(std::string_view fullName) const;

private:
    std::deque<TypeModule> modules_;
    std::unordered_map<std::type_index, const TypeInfo*> bound_;
};

}  // namespace GameEngine::Core::Extension
