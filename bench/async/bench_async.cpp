// What the scheduler's routine pass costs per routine: routines on components that resume every
// frame, and routines that only wait. The world's own frame (no routines) is the baseline to
// subtract.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

class Host : public Component {};

Routine EveryFrame(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

Routine Waiting() {
    co_await Delay(1e9f);
}

void Run(benchmark::State& state, Routine (*make)(int&)) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    int resumes = 0;
    for (int i = 0; i < count; ++i) {
        StartCoroutine(GameObject::Create("host")->AddComponent<Host>(), make(resumes));
    }
    world.Step(1 / 60.0f);
    for (auto _ : state) {
        world.Step(1 / 60.0f);
    }
    benchmark::DoNotOptimize(resumes);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations() * std::max(count, 1)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RoutinesResumingEveryFrame(benchmark::State& state) {
    Run(state, EveryFrame);
}
BENCHMARK(RoutinesResumingEveryFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RoutinesWaiting(benchmark::State& state) {
    Run(state, [](int&) { return Waiting(); });
}
BENCHMARK(RoutinesWaiting)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
