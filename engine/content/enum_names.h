// EnumNames<E>: the names content files use for the values of an enumeration.
//
// Specialise it next to the enum, listing the name of value 0, 1, 2, ... in order:
//
//   template <> struct engine::EnumNames<Ease> {
//       static constexpr std::string_view names[] = {"Linear", "InSine", "OutSine", ...};
//   };
//
// Content then writes the value by name ("OutQuad") or by number (5). An enum without a
// specialisation is read and written by number only. Values must run 0..N-1 without gaps.
#pragma once
#include <string_view>

namespace engine {

template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = requires { EnumNames<E>::names[0]; };

}  // namespace engine
