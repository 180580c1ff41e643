// Type names as the game's messages print them: the dotted form of a C++ type's namespaces and name
// ("GameEngine::Core::Config::IConfig" prints "GameEngine.Core.Config.IConfig").
//
// TypeRegistry::QualifiedName prefers a registered name; these are the fallback for any other type.
#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The demangled name of `type` with every "::" written as ".".
std::string DottedName(std::type_index type);
// The last part of a dotted name, template arguments left out of the search ("a.b.Pool<c.D>" → "Pool<c.D>").
std::string_view ShortName(std::string_view dotted);

// The name the type registry knows the type by, else its dotted C++ name. Messages that print
// "the namespace-qualified name of T" use this.
std::string QualifiedName(std::type_index type);
template <class T>
std::string QualifiedName() {
    return QualifiedName(typeid(T));
}

}  // namespace engine
