#pragma once

// Seedable pseudo-random numbers. RandomSource is an independent generator for code that wants its
// own reproducible sequence; Random is the process-wide one the game draws from by default.
// The distributions are our own, so a seed gives the same sequence with every standard library.

#include <cstdint>
#include <random>
#include <span>
#include <utility>

namespace engine {

class RandomSource {
public:
    RandomSource();  // seeded from the system's entropy
    explicit RandomSource(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    float value();  // [0, 1], both ends included

    // In-place Fisher-Yates from the end: for n from size down to 2, swap [Range(0, n)] and [n -
    // 1].
    template <class T>
    void Shuffle(std::span<T> items) {
        for (auto n = items.size(); n >= 2; --n) {
            std::swap(items[Range(0, static_cast<int>(n))], items[n - 1]);
        }
    }

private:
    std::mt19937 engine_;
};

class Random {
public:
    static void InitState(uint32_t seed) { source().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return source().Range(minInclusive, maxExclusive);
    }
    static float Range(float min, float max) { return source().Range(min, max); }
    static float value() { return source().value(); }
    template <class T>
    static void Shuffle(std::span<T> items) {
        source().Shuffle(items);
    }

    // Main thread only: the shared generator is not locked.
    static RandomSource& source();
};

}  // namespace engine
