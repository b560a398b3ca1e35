// What the tween runner's pass costs per running tween: moves of transforms and plain values,
// endless so that they keep running. The world's own frame (no tweens) is the baseline to
// subtract.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

void Run(benchmark::State& state, void (*start)(int index, std::vector<float>& values)) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        start(i, values);
    }
    world.Step(1 / 60.0f);
    for (auto _ : state) {
        world.Step(1 / 60.0f);
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * std::max(count, 1)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunningTransformTweens(benchmark::State& state) {
    Run(state, [](int, std::vector<float>&) {
        tween::LocalMove(GameObject::Create("mover")->transform(), {100, 50, 0}, 2)
            .SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(RunningTransformTweens)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RunningValueTweens(benchmark::State& state) {
    Run(state, [](int i, std::vector<float>& values) {
        float* value = &values[i];
        tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1, 2)
            .SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(RunningValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
