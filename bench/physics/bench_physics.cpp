// Cost of one physics step (sync, Box2D, write-back, delivery) with the merge game's load: a box
// of 100 flags, circles and boxes, first while they fall and pile up, then once the pile rests.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr float kStep = 1 / 60.0f;

void Wall(Vector2 position, Vector2 size) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition(position);
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
}

// Flags of two sizes in a 6 x 20 box, ten to a row.
std::unique_ptr<World> BoxOfFlags(int count) {
    auto world = std::make_unique<World>();
    Wall({0, -0.5f}, {8, 1});
    Wall({-3.5f, 10}, {1, 20});
    Wall({3.5f, 10}, {1, 20});
    for (int i = 0; i < count; ++i) {
        GameObject* flag = GameObject::Create("flag");
        flag->transform()->SetPosition({-2.5f + 0.55f * (i % 10), 1 + 0.6f * (i / 10)});
        flag->AddComponent<Rigidbody2D>();
        if (i % 2)
            flag->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        else
            flag->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.4f});
    }
    return world;
}

void StepWhileFalling(benchmark::State& state) {
    constexpr int kSteps = 120;  // two seconds: the flags fall and pile up
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = BoxOfFlags(count);
        PhysicsWorld2D& physics = PhysicsWorld2D::Of(*world);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) physics.Step(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kSteps),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepWhileFalling)->Arg(100)->Unit(benchmark::kMillisecond);

void StepOfARestingPile(benchmark::State& state) {
    auto world = BoxOfFlags(static_cast<int>(state.range(0)));
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(*world);
    for (int i = 0; i < 600; ++i) physics.Step(kStep);
    for (auto _ : state) physics.Step(kStep);
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepOfARestingPile)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
