#pragma once
// The merge game's flag levels, as the scene's layout builds them, and its frame benchmark.

#include <array>
#include <functional>

#include "game/scenes/GameScenes.h"

namespace engine {
class GameHost;
}

namespace game {

struct MergeLevel {
    const char* iso;   // the shipped flag (assets/flags/{iso}.svg)
    const char* name;  // its country, as the catalogue names it
    float radius;      // world units
    float focus;       // the part of a wide flag the round token shows: 0 left, 1 right
    int score;         // a merge into this level scores twice this
};

const std::array<MergeLevel, 11>& MergeLevels();

// The merge game with 120 flags in the box while drops go on, set up in the host's world for
// frame benchmarks; returns one frame's work.
std::function<void()> StartMergeBench(engine::GameHost& host, const GameSettings& settings);

}  // namespace game
