// RuntimeValues and RuntimeValue<T>: game-wide values that belong to the running engine instance.
//
// A game layer keeps a value that lives for the whole run (the level being played, an SDK's "started"
// flag, a singleton type's remembered instance) as a `static inline RuntimeValue<T>` member. The member
// is only a name: every read and write goes to the current Runtime's RuntimeValues, where the value is
// made from the member's initial value on first use and destroyed with the Runtime, after every object
// of the run was torn down (so OnDestroy may still read and write values). A second Runtime in the same
// process therefore starts from the same values as the first did. The engine knows none of the types:
// each member gets a slot number on first use, and a slot is an index, not a lookup.
//
// Main thread only. Using a value with no Runtime is a fault (Runtime::Get asserts). Reading and writing
// allocate nothing once the value was made.
#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class RuntimeValues {
public:
    RuntimeValues() = default;
    ~RuntimeValues() { Clear(); }
    RuntimeValues(const RuntimeValues&) = delete;
    RuntimeValues& operator=(const RuntimeValues&) = delete;

    // A new slot number, once per RuntimeValue member in the process.
    static std::size_t NewSlot();

    // The value in `slot`, made from `initial` (or default-made, for a type that cannot be copied) on
    // first use.
    template <class T>
    T& At(std::size_t slot, const T& initial) {
        if (slot < entries_.size() && entries_[slot]) return static_cast<Holder<T>&>(*entries_[slot]).value;
        auto made = std::make_unique<Holder<T>>(initial);
        T& value = made->value;
        Keep(slot, std::move(made));
        return value;
    }

    // Destroys every value, the latest made first.
    void Clear();

private:
    struct Entry {
        virtual ~Entry() = default;
    };
    template <class T>
    struct Holder final : Entry {
        explicit Holder(const T& initial) requires std::copy_constructible<T> : value(initial) {}
        explicit Holder(const T&) requires(!std::copy_constructible<T>) {}
        T value;
    };
    void Keep(std::size_t slot, std::unique_ptr<Entry> entry);

    std::vector<std::unique_ptr<Entry>> entries_;  // by slot; null where not made
    std::vector<std::size_t> madeOrder_;
};

// The current Runtime's values (runtime.cpp).
RuntimeValues& CurrentRuntimeValues();

template <class T>
class RuntimeValue {
public:
    RuntimeValue() requires std::default_initializable<T> : initial_() {}
    RuntimeValue(T initial) : initial_(std::move(initial)) {}  // NOLINT: reads as the static it names
    RuntimeValue(const RuntimeValue&) = delete;
    RuntimeValue& operator=(const RuntimeValue&) = delete;

    // This run's value.
    T& get() const {
        if (slot_ == kNoSlot) slot_ = RuntimeValues::NewSlot();
        return CurrentRuntimeValues().At(slot_, initial_);
    }
    operator T&() const { return get(); }  // NOLINT: the member reads as the value

    template <class U>
        requires std::assignable_from<T&, U&&>
    RuntimeValue& operator=(U&& value) {
        get() = std::forward<U>(value);
        return *this;
    }

    // Members of the value; for a pointer or a handle (a type with its own ->), members of its target.
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T>) {
            return get();
        } else if constexpr (requires(T& t) { t.operator->(); }) {
            return (get());
        } else {
            return &get();
        }
    }
    template <class... A>
        requires std::invocable<T&, A&&...>
    decltype(auto) operator()(A&&... args) const {
        return get()(std::forward<A>(args)...);
    }
    template <class K>
        requires requires(T& t, K&& k) { t[std::forward<K>(k)]; }
    decltype(auto) operator[](K&& key) const {
        return get()[std::forward<K>(key)];
    }
    explicit operator bool() const requires std::is_class_v<T> { return static_cast<bool>(get()); }

private:
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    T initial_;
    mutable std::size_t slot_ = kNoSlot;
};

}  // namespace engine
