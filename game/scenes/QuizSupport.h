#pragma once
// What the benchmarks and the scenarios need of the flag quiz's screens. The benchmarks set up
// the host's world from a loaded Gameplay scene with a returning player and return one frame's
// work.

#include <functional>

#include "game/scenes/GameScenes.h"

namespace engine {
class GameHost;
class GameObject;
}  // namespace engine

namespace game {

// The mini-game menu, reached through its tab, its buttons breathing.
std::function<void()> StartMenuBench(engine::GameHost& host, const GameSettings& settings);
// A question on screen, its time bar running, with the bar started again whenever it is out.
std::function<void()> StartQuizBench(engine::GameHost& host, const GameSettings& settings);

// `tap-answer right|wrong`: the quiz's right answer button, or its first wrong one that still
// shows its name; null when the quiz is not on screen.
engine::GameObject* QuizAnswerButton(bool right);

}  // namespace game
