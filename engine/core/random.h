// Random: the runtime's source of random numbers for game code.
//
// Deterministic on purpose: every Runtime starts the same sequence from the same seed, and nothing
// here reads the device or the clock, so a replayed run draws the same numbers in the same frames.
// Components that want a generator of their own seed it from here (Runtime::Get().random()) when
// they are created; the seed then depends only on the order of creation, which content fixes.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

    explicit Random(std::uint32_t seed = kDefaultSeed) { Seed(seed); }
    // Restarts the sequence; 0 is taken as the default seed (the generator needs a state other than 0).
    void Seed(std::uint32_t seed) { state_ = seed ? seed : kDefaultSeed; }
    // The next value of the sequence, uniform over the 32-bit range.
    std::uint32_t Next();
    // A value in [0, 1).
    float Value();

private:
    std::uint32_t state_;
};

}  // namespace engine
