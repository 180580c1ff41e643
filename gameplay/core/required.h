// Required parts: what a component cannot work without, and how a missing one is reported.
//
// A missing part is a content fault. Required(ref, field) raises engine::NullReferenceError naming
// the field, so an action's run ends with the error in the log instead of touching nothing in
// undefined ways. Parts a component finds or is given when it is created are checked once, at
// Awake, with Collaborators; fields whose absence only skips a side effect get one warning there
// (WarnUnset), not an error at every use.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/errors.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Core {

template <class T>
T& Required(const engine::Ref<T>& ref, const char* field) {
    if (T* target = ref.Get()) return *target;
    throw engine::NullReferenceError(std::string("The field ") + field + " is not set or its target is gone");
}

// One warning: "<type> on '<object>': the field <field> is not set; <effect>".
void WarnUnset(const engine::Component& self, std::string_view type, std::string_view field, std::string_view effect);

// The parts a component checks at Awake. Need() names a part it cannot run without, Want() one it
// runs on without but that content must give (an animator). Check() raises NullReferenceError
// "<type> on '<object>' is missing <part>, <part>" when any is missing, after disabling the component
// when a needed one is, so it never runs its hooks on a part that is not there.
class Collaborators {
public:
    Collaborators(engine::Component& self, std::string_view type) : self_(self), type_(type) {}

    template <class T>
    Collaborators& Need(const T& part, std::string_view name) {
        if (!part) Missing(name, true);
        return *this;
    }
    template <class T>
    Collaborators& Want(const T& part, std::string_view name) {
        if (!part) Missing(name, false);
        return *this;
    }
    void Check();

private:
    void Missing(std::string_view name, bool needed);

    engine::Component& self_;
    std::string_view type_;
    std::string missing_;
    bool disable_ = false;
};

}  // namespace Core
