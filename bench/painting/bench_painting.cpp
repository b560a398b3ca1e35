// The painting mode's costs with the software renderer at 540 x 960, the flag laid out as the
// painting screen lays it out:
//
//   SpawnEveryCountry   building every catalogue country's level and rasterising all its
//                       pictures, one country after the other in level order, from a texture
//                       cache as cold as the game's at its first level; the median, the first
//                       spawn and the five slowest (IDs and ms)
//   SplashFrame         a whole frame of the painting screen while a splash floods a layer
//
// Each reports milliseconds as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/painting/FlagManager.h"
#include "game/painting/FlagTemplate.h"
#include "game/painting/LevelPictures.h"
#include "game/scenes/Scenes.h"

namespace game {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1 / 60.0f;

using Clock = bench::FrameTimes::Clock;
using bench::FrameTimes;

const Catalogue& ShippedCatalogue() {
    static const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    return loaded.catalogue;
}

constexpr const char* kAssets = VEXIL_SOURCE_DIR "/assets";

// A headless world with a canvas scaled as the game's, holding the flag's parent.
struct PaintingScreen {
    PaintingScreen() {
        engine::Scheduler::Install(world);
        engine::TweenRunner::Install(world);
        engine::InputSystem::Install(world).SetScreenSize(kWidth, kHeight);
        engine::Renderer::Install(world, engine::Renderer::CreateHeadless(kWidth, kHeight));
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        parent = engine::GameObject::CreateUI("Flags", canvas->transform())->transform();
        look = PaintingFlagLook(kAssets);
    }
    engine::World world;
    engine::Transform* parent = nullptr;
    FlagLook look;  // the painting screen's, at this screen size
};

// Spawning at Play: `prepared` when the loading or home screen has had its pictures rasterised
// on a worker (as the game does), otherwise rasterised in the spawn itself. The first country
// meets the cold texture cache a run's first level meets.
void SpawnEveryCountry(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const bool prepared = state.range(0) != 0;
    PaintingScreen screen;
    auto countries = CountryConfigCollection::FromCatalogue(ShippedCatalogue());
    AttachLevelTemplates(*countries, ShippedCatalogue(), screen.look);
    std::vector<std::pair<double, int>> ms;  // and the country's ID
    for (auto _ : state) {
        for (const CountryConfig& country : countries->Configs) {
            if (prepared) {
                PrepareLevel(country.ID);
                LevelPictures::Wait();  // the home screen shows while the worker draws
            }
            const auto start = Clock::now();
            engine::GameObject* flag = engine::Instantiate(country.LevelTemplate, screen.parent);
            ms.emplace_back(FrameTimes::Ms(Clock::now() - start), country.ID);
            engine::Object::Destroy(flag);
            screen.world.Step(kFrame);
        }
    }
    state.counters["first_id"] = ms.front().second;
    state.counters["first_ms"] = ms.front().first;
    std::sort(ms.begin(), ms.end());
    state.counters["countries"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2].first;
    for (int i = 1; i <= 5 && i <= static_cast<int>(ms.size()); ++i) {
        const auto& [time, id] = ms[ms.size() - i];
        state.counters["slow" + std::to_string(i) + "_id"] = id;
        state.counters["slow" + std::to_string(i) + "_ms"] = time;
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(SpawnEveryCountry)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void SplashFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    PaintingScreen screen;
    constexpr int kFrance = 44;
    const CountryRecord& country = *ShippedCatalogue().Find(kFrance);
    Flag* flag = engine::Instantiate(MakeFlagTemplate(country, screen.look), screen.parent)
                     ->GetComponent<Flag>();
    flag->HandlePaintState();
    bench::FrameTimes times;
    int painted = 0;
    for (auto _ : state) {
        // A new splash every half second, on alternating colours.
        if (times.size() % 30 == 0) {
            const auto& layer = flag->Layers()[0];
            layer->Paint(++painted % 2 ? engine::Color::red : engine::Color::blue);
        }
        times.Time([&] { screen.world.Step(kFrame); });
    }
    times.Report(state);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(SplashFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
