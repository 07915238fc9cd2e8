#pragma once

#include <cstdint>

namespace engine {

// SplitMix64: the same numbers for a seed on every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        z = (z ^ z >> 27) * 0x94D049BB133111EB;
        return z ^ z >> 31;
    }
    // From `low` up to but not including `high`; `low` when there is no such number.
    int range(int low, int high) {
        return high <= low ? low : int(low + std::int64_t(next() % std::uint64_t(std::int64_t(high) - low)));
    }
    // Both ends included.
    float range(float low, float high) { return low + (high - low) * (float(next() >> 40) / 0xFFFFFF); }

private:
    std::uint64_t state_;
};

} // namespace engine
