// The world map's costs with the software renderer at 540 x 960, in the real Gameplay scene with
// the home screen over the map:
//
//   HomeFrameAllCompleted   a whole frame of the home screen with every country completed (every
//                           flag on the map, the detected one pulsing); median and p99 in ms
//   HomeFrameZooming        the same while the camera's size changes every frame, so the cached
//                           map is drawn again each frame: the worst case of a pinch
//   BuildMap                building the map's objects, its meshes and colliders and its first
//                           frame (the shapes already read)
//
// Each reports milliseconds as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/scenes/MapLayout.h"

namespace game {
namespace {

GameSettings ShippedSettings() {
    GameSettings settings;
    settings.assets = VEXIL_SOURCE_DIR "/assets";
    return settings;
}

struct HomeScreen {
    HomeScreen() {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        frame = StartMapBench(host, ShippedSettings());
    }
    engine::GameHost host{{.headless = true, .size = {540, 960}}};
    std::function<void()> frame;
};

template <class Work>
void Measure(benchmark::State& state, Work work) {
    bench::FrameTimes times;
    for (auto _ : state) {
        times.Time(work);
    }
    times.Report(state);
}

void HomeFrameAllCompleted(benchmark::State& state) {
    HomeScreen home;
    Measure(state, home.frame);
}
BENCHMARK(HomeFrameAllCompleted)->Iterations(600)->Unit(benchmark::kMillisecond);

void HomeFrameZooming(benchmark::State& state) {
    HomeScreen home;
    engine::Camera* camera = engine::Camera::main();
    int frame = 0;
    Measure(state, [&] {
        camera->SetOrthographicSize(20 + static_cast<float>(frame++ % 20));
        home.frame();
    });
}
BENCHMARK(HomeFrameZooming)->Iterations(60)->Unit(benchmark::kMillisecond);

void BuildMap(benchmark::State& state) {
    HomeScreen home;
    const WorldMapData data = LoadWorldMapData(VEXIL_SOURCE_DIR "/assets");
    Measure(state, [&] {
        {
            SceneLayout layout(VEXIL_SOURCE_DIR "/assets");
            BuildWorldMap(layout, data, layout.Canvas("Canvas", 0));
        }
        home.frame();  // the meshes of the zoom shown and the colliders are made in the first frame
    });
}
BENCHMARK(BuildMap)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
