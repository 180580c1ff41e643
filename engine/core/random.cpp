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

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int Random::Between(int lo, int hi) {
    // The span in unsigned arithmetic, so that the whole int range does not overflow.
    const std::uint32_t span = std::uint32_t(hi) - std::uint32_t(lo) + 1u;
    if (span == 0) return int(Next());  // lo..hi is every int
    // The largest multiple of span that fits in 2^32: a draw below it maps evenly onto the span.
    const std::uint32_t limit = std::uint32_t(0) - (std::uint32_t(0) - span) % span;
    std::uint32_t x = Next();
    while (limit != 0 && x >= limit) x = Next();
    return int(std::uint32_t(lo) + x % span);
}

}  // namespace engine
