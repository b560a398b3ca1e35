#pragma once
// The collection tab with every country completed, set up in the host's world for frame
// benchmarks: opens the tab with a tap (printing its first frame's time), lets every tile in,
// and returns one frame's work, which scrolls the grid down and up.

#include <functional>

#include "game/scenes/GameScenes.h"

namespace engine {
class GameHost;
}

namespace game {

std::function<void()> StartCollectionBench(engine::GameHost& host, const GameSettings& settings);

}  // namespace game
