#include "engine/core/Random.h"

namespace engine {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    // Rejecting the top sliver of draws keeps every value equally likely.
    const uint64_t draws = uint64_t{std::mt19937::max()} + 1;
    const uint64_t limit = draws - draws % span;
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * value();
}

float RandomSource::value() {
    // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches both ends.
    constexpr float kTop = (1 << 24) - 1;
    return static_cast<float>(engine_() >> 8) / kTop;
}

RandomSource& Random::source() {
    static RandomSource shared;
    return shared;
}

}  // namespace engine
