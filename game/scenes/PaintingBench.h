#pragma once
// The painting mode's frame benchmarks (`vexil --headless --bench painting|home|zoom|spawn`): each
// sets its screen up in the host's world and returns one frame's work.

#include <functional>
#include <optional>

#include "game/scenes/GameScenes.h"

namespace engine {
class GameHost;
}

namespace game {

std::function<void()> StartPaintingBench(engine::GameHost& host, const GameSettings& settings);
// Play pressed on every country in turn, none of them drawn ahead: each sample is the time
// from Play until the level is on screen (its longest frame).
std::function<std::optional<double>()> StartSpawnBench(engine::GameHost& host,
                                                       const GameSettings& settings);
std::function<void()> StartHomeBench(engine::GameHost& host, const GameSettings& settings);
std::function<void()> StartZoomBench(engine::GameHost& host, const GameSettings& settings);

}  // namespace game
