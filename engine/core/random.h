// Random: the runtime's source of random numbers for game code.
//
// Deterministic on purpose: every Runtime starts the same sequence from the same seed, and nothing
// here reads the device or the clock, so a replayed run draws the same numbers in the same frames.
// Components that want a generator of their own seed it from here (Runtime::Get().random()) when
// they are created; the seed then depends only on the order of creation, which content fixes.
//
// Every draw, the mapping to floats and ranges included, is this file's own integer and exactly
// rounded float arithmetic: the standard library's distributions differ from one library to the
// next, and the desktop and the web are built on different ones. Game code draws from here, never
// through <random>.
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
    // A value in [0, 1): one of the 2^24 evenly spaced floats there, each as likely.
    float Value();
    // A value from lo to hi (lo < hi), from one Value(): below hi when hi - lo is a power of two (then
    // exactly lo + (hi - lo) * Value()); for other spans rounding can give hi itself.
    float Range(float lo, float hi);
    // An integer from lo to hi, both included (lo <= hi), each as likely: draws that would favour
    // some values are thrown away and drawn again.
    int Between(int lo, int hi);

private:
    std::uint32_t state_;
};

}  // namespace engine
