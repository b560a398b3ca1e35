#pragma once
// Small helpers of the quiz.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class FrameWorkUtility {
public:
    // Shuffles the first `count` elements of `list` in place (Fisher-Yates from the end). Every
    // call draws fresh numbers from the game's random source, so a shuffle repeated until the
    // order changes ends after a few tries.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::size_t count) {
        count = std::min(count, list.size());
        for (std::size_t n = count; n >= 2; --n) {
            const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
            std::swap(list[j], list[n - 1]);
        }
    }
};

}  // namespace game
