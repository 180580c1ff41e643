// Random: a 32-bit xorshift, small and the same on every platform.
#include "engine/core/random.h"

namespace engine {

std::uint32_t Random::Next() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Random::Value() { return float(Next() >> 8) * (1.0f / 16777216.0f); }

}  // namespace engine
