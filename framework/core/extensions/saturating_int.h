// SaturatingAdd: int arithmetic on numbers that come from the save or the server, where any int may
// stand. The sum stops at the ends of the int range instead of overflowing (undefined behaviour, and
// in practice a wrap: a death counter at its lowest would jump to the highest value).
#pragma once
#include <limits>

namespace GameEngine {

inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

}  // namespace GameEngine
