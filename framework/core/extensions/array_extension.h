// ArrayExtension: array helpers over std::vector.
//
// A missing array is a null pointer or an empty std::optional: Add and AddRange leave it missing.
// Operations that change the array change the caller's vector in place, which gives the same result
// as replacing it with a new one (nobody else holds a std::vector the caller owns).
//
// "Present" elements, for Filter, are the non-null ones of pointer-like element types (raw and smart
// pointers, std::optional, engine::Ref); every element of any other type is present.
#pragma once
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace GameEngine::Core::Extension::ArrayExtension {

namespace detail {
template <class T> struct Nullable : std::is_pointer<T> {};
template <class T> struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <class T> struct Nullable<std::unique_ptr<T>> : std::true_type {};
template <class T> struct Nullable<std::optional<T>> : std::true_type {};
template <class T> struct Nullable<engine::Ref<T>> : std::true_type {};

template <class T>
bool Present(const T& element) {
    if constexpr (Nullable<T>::value)
        return static_cast<bool>(element);
    else
        return true;
}
}  // namespace detail

template <class T>
void Add(std::vector<T>* arr, T item) {
    if (arr) arr->push_back(std::move(item));
}
template <class T>
void Add(std::optional<std::vector<T>>& arr, T item) {
    if (arr) arr->push_back(std::move(item));
}

template <class T>
void AddRange(std::vector<T>* arr, const std::vector<T>& items) {
    if (arr) arr->insert(arr->end(), items.begin(), items.end());
}
template <class T>
void AddRange(std::optional<std::vector<T>>& arr, const std::vector<T>& items) {
    if (arr) arr->insert(arr->end(), items.begin(), items.end());
}

// The first index whose element == item, or -1.
template <class T>
int IndexOf(const std::vector<T>& arr, const T& item) {
    for (std::size_t i = 0; i < arr.size(); ++i)
        if (arr[i] == item) return int(i);
    return -1;
}

template <class T>
bool Contains(const std::vector<T>& arr, const T& item) {
    return IndexOf(arr, item) >= 0;
}

// Removes the element at `index`, keeping the order of the rest. The index must be in range.
template <class T>
void RemoveAt(std::vector<T>& arr, int index) {
    arr.erase(arr.begin() + index);
}

// Removes the first element == item, if there is one.
template <class T>
void Remove(std::vector<T>& arr, const T& item) {
    const int index = IndexOf(arr, item);
    if (index >= 0) RemoveAt(arr, index);
}

// A new array of the present elements that satisfy `condition`, in order. `condition` is never called
// with a missing element.
template <class T, class Condition>
std::vector<T> Filter(const std::vector<T>& arr, Condition condition) {
    std::vector<T> out;
    for (const T& element : arr)
        if (detail::Present(element) && condition(element)) out.push_back(element);
    return out;
}

}  // namespace GameEngine::Core::Extension::ArrayExtension
