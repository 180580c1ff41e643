// Demangling type names into their dotted form.
#include "engine/content/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

// Turns C++ type names into dotted text and cuts such text down to its last part. A name that
// can't be demangled is used raw; each "::" then becomes one dot, so "A::B<C::D>" gives
// "A.B<C.D>".
std::string DottedName(std::type_index type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string_view ShortName(std::string_view dotted) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < dotted.size(); ++i) {
        // In "a.b.Pool<c.D>" the last dot sits at depth 1, so `start` stays at 4.
        if (dotted[i] == '<') ++depth;
        else if (dotted[i] == '>') --depth;
        else if (dotted[i] == '.' && depth == 0) start = i + 1;
    }
    return dotted.substr(start);
}

}  // namespace engine
