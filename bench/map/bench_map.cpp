// The world map's costs with the software renderer at 540 x 960, in the real Gameplay scene with
// the home screen over the map:
//
//   HomeFrameAllCompleted   a whole frame of the home screen with every country completed (every
//                           flag on the map, the detected one pulsing); median and p99 in ms
//   HomeFrameZooming        the same while the camera's size changes every frame, so the cached
//                           map is drawn again each frame: the worst case of a pinch
//   BuildMap                building the map's objects and colliders when the scene loads (the
//                           shapes already read)
//
// Each reports milliseconds as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/map/MapManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MapLayout.h"

namespace game {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1 / 60.0f;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The Gameplay scene loaded headless, every country completed, the home screen's map move done.
struct HomeScreen {
    HomeScreen() {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::Scheduler::Install(world);
        engine::TweenRunner::Install(world);
        engine::InputSystem::Install(world).SetScreenSize(kWidth, kHeight);
        engine::Renderer::Install(world, engine::Renderer::CreateHeadless(kWidth, kHeight));
        engine::AudioManager::Install(world);
        engine::Prefs::OpenInMemory();
        world.SetService<engine::Vibration>(std::make_unique<engine::RecordingVibration>());
        const WorldMapData data = LoadWorldMapData(VEXIL_SOURCE_DIR "/assets");
        GameSettings settings;
        settings.assets = VEXIL_SOURCE_DIR "/assets";
        RegisterGameScenes(settings);
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
        // What the start scene leaves behind in the game: the catalogue and the saved state.
        ConfigManager::Instance()->_configs.push_back(
            std::const_pointer_cast<CountryConfigCollection>(data.countries));
        DataManager::Instance()->Init();
        GameData& game = DataManager::Instance()->gameData();
        for (const CountryConfig& country : data.countries->Configs) game.Levels.push_back(country.ID);
        MapManager::Instance()->MoveCameraPosition(-1);
        Step(120);  // arrived, detecting, the caches drawn
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    engine::World world;
};

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void HomeFrameAllCompleted(benchmark::State& state) {
    HomeScreen home;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        home.Step();
        ms.push_back(Ms(Clock::now() - start));
    }
    Report(state, ms);
}
BENCHMARK(HomeFrameAllCompleted)->Iterations(600)->Unit(benchmark::kMillisecond);

void HomeFrameZooming(benchmark::State& state) {
    HomeScreen home;
    engine::Camera* camera = engine::Camera::main();
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        camera->SetOrthographicSize(20 + static_cast<float>(frame++ % 20));
        const auto start = Clock::now();
        home.Step();
        ms.push_back(Ms(Clock::now() - start));
    }
    Report(state, ms);
}
BENCHMARK(HomeFrameZooming)->Iterations(60)->Unit(benchmark::kMillisecond);

void BuildMap(benchmark::State& state) {
    HomeScreen home;
    const WorldMapData data = LoadWorldMapData(VEXIL_SOURCE_DIR "/assets");
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            SceneLayout layout(VEXIL_SOURCE_DIR "/assets");
            BuildWorldMap(layout, data, layout.Canvas("Canvas", 0));
        }
        home.Step();
        ms.push_back(Ms(Clock::now() - start));
    }
    Report(state, ms);
}
BENCHMARK(BuildMap)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
