// engine::Ref<T>: a handle to a scene object or component that may outlive its target.
//
// A Ref tests false as soon as destruction of its target was requested, before the memory goes at the
// end of the frame: this is the "engine-aware null" every game rule relies on. Keep Refs in members;
// a raw pointer is for the duration of one call only.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: "none" converts implicitly, as in the game's rules
    Ref(T* target) { Reset(target); }  // NOLINT
    Ref(T& target) { Reset(&target); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT: a Ref to a derived type is a Ref to its base
        Reset(other.Get());
    }

    T* Get() const { return ObjectTable::IsLive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return ObjectTable::IsLive(slot_, generation_); }

    // The target as a U when it is one; empty otherwise.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    // Two Refs are equal when they name the same live target, or are both empty/dead.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            const Object* o = target;
            slot_ = o->HandleSlot();
            generation_ = o->HandleGeneration();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
