// Required: the target of a content reference that a component cannot work without.
//
// A missing one is a content fault. It raises engine::NullReferenceError naming the field, so the
// action's run ends with the error in the log instead of touching nothing in undefined ways.
#pragma once
#include <string>

#include "engine/core/errors.h"
#include "engine/core/ref.h"

namespace Core {

template <class T>
T& Required(const engine::Ref<T>& ref, const char* field) {
    if (T* target = ref.Get()) return *target;
    throw engine::NullReferenceError(std::string("The field ") + field + " is not set or its target is gone");
}

}  // namespace Core
