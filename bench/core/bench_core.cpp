// Frame cost of the object model: what one World::Step costs per updating component, and what
// making and freeing objects costs.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1; }
};

void FrameOfUpdatingObjects(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("spinner")->AddComponent<Spinner>();
    }
    world.Step(1 / 60.0f);  // the Starts
    for (auto _ : state) {
        world.Step(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOfUpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

void CreateAndDestroyPerFrame(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            Object::Destroy(GameObject::Create("spark")->AddComponent<Spinner>()->gameObject());
        }
        world.Step(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CreateAndDestroyPerFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
