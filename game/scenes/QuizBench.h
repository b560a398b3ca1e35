#pragma once
// Frame benchmarks of the flag quiz's screens, each set up in the host's world from a loaded
// Gameplay scene with a returning player: they return one frame's work.

#include <functional>

#include "game/scenes/GameScenes.h"

namespace engine {
class GameHost;
}

namespace game {

// The mini-game menu, reached through its tab, its buttons breathing.
std::function<void()> StartMenuBench(engine::GameHost& host, const GameSettings& settings);

}  // namespace game
