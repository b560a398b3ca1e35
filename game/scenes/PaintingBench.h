#pragma once
// The painting mode's frame benchmarks (`vexil --headless --bench painting|home|zoom`): each sets
// its screen up in the host's world and returns one frame's work.

#include <functional>

#include "game/scenes/GameScenes.h"

namespace engine {
class GameHost;
}

namespace game {

std::function<void()> StartPaintingBench(engine::GameHost& host, const GameSettings& settings);
std::function<void()> StartHomeBench(engine::GameHost& host, const GameSettings& settings);
std::function<void()> StartZoomBench(engine::GameHost& host, const GameSettings& settings);

}  // namespace game
