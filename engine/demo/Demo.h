#pragma once
// The engine's showcase scene and the in-process frame-time benchmarks.
//
// The "Demo" scene puts every engine facility on screen at once: drifting sprites, a mesh and a
// line under a world camera, falling bodies, and an interface with rich text, a filled image,
// a clipped splash, reacting buttons, a scroll list, a particle burst and a shine.
//
//   RegisterDemoScene();
//   SceneManager::LoadScene(kDemoScene);
//
// `vexil --headless --bench SCREEN` runs RunBench: it builds a headless host at the given size,
// sets the named screen up, times its frames and prints one line. Screens are looked up in a
// small registry, so later screens of the game add themselves with RegisterBenchScreen.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/CommandLine.h"

namespace engine {
class GameHost;
}

namespace engine::demo {

constexpr std::string_view kDemoScene = "Demo";
// Only the drifting flags and the scroll list: the draws the bare SDL loop makes too.
constexpr std::string_view kSpritesScene = "DemoSprites";

// Registers the "Demo" and "DemoSprites" scenes with the SceneManager.
void RegisterDemoScene();

// A benchmark screen: given a fresh headless host, sets the screen up and returns the work of
// one timed frame. An empty function means the setup failed (and said why on stderr).
using BenchSetup = std::function<std::function<void()>(GameHost& host)>;

// Adds (or replaces) a screen `vexil --headless --bench` knows. "demo", "sprites"
// (the engine drawing what "bare" draws) and "bare" (the same draws straight through SDL) are
// built in.
void RegisterBenchScreen(std::string_view name, BenchSetup setup);
// A benchmark of a series of events rather than of steady frames (one spawn per country, say):
// given a fresh headless host, sets up and returns what takes the next sample, which does its
// work and gives the milliseconds to record, or nothing once the series is over. No warm-up;
// `--frames` does not apply.
using BenchSeriesSetup = std::function<std::function<std::optional<double>()>(GameHost& host)>;
void RegisterBenchSeries(std::string_view name, BenchSeriesSetup setup);
std::vector<std::string> BenchScreenNames();

// Measures `frames` frames of `screen` at `size` (600 when not given) and prints
// "bench SCREEN WxH frames=N median_ms=X p99_ms=Y worst_ms=Z" to stdout; returns 0. An unknown
// screen prints the known ones to stderr and returns 2; a screen that fails to start returns 1.
// "start" times process starts instead (StartBench.h): `frames` of them, 20 when not given.
int RunBench(std::string_view screen, std::optional<int> frames, WindowSize size);

}  // namespace engine::demo
