#pragma once
// The merge game's flag levels, as the scene's layout builds them.

#include <array>

namespace game {

struct MergeLevel {
    const char* iso;   // the shipped flag (assets/flags/{iso}.svg)
    float radius;      // world units
    float focus;       // the part of a wide flag the round token shows: 0 left, 1 right
    int score;         // a merge into this level scores twice this
};

const std::array<MergeLevel, 11>& MergeLevels();

}  // namespace game
