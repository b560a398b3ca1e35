// `vexil --headless --bench merge`: the merge game with 120 flags in the box while drops go on.
// The flags are kept from merging (as after a loss) so that the count stays up for the whole run;
// the spawner keeps dropping. The physics step is timed on its own as well and reported on a
// second line after the frame times.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/app/GameHost.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/Sounds.h"
#include "game/merge/DetectLose.h"
#include "game/merge/MergeFlag.h"
#include "game/merge/Spawner.h"
#include "game/scenes/MergeLayout.h"

namespace game {

namespace {

constexpr int kFlags = 120;
constexpr int kDropEveryFrames = 42;  // 0.7 s at 60 frames a second

// Times every physics step between two hooks around it, and prints their median and 99th
// percentile when the benchmark lets go of it.
class StepTimer {
public:
    StepTimer(engine::World& world, int width, int height)
        : world_(world), width_(width), height_(height) {
        before_ =
            world.AddHook(engine::FramePhase::FixedStep, engine::PhysicsWorld2D::kPriority - 1,
                          [this] { start_ = Clock::now(); });
        after_ = world.AddHook(
            engine::FramePhase::FixedStep, engine::PhysicsWorld2D::kPriority + 1, [this] {
                steps_.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
            });
    }
    ~StepTimer() {
        world_.RemoveHook(before_);
        world_.RemoveHook(after_);
        if (steps_.empty())
            return;
        std::sort(steps_.begin(), steps_.end());
        const auto at = [&](double share) {
            const auto index = static_cast<std::size_t>(std::ceil(share * steps_.size())) - 1;
            return steps_[std::min(index, steps_.size() - 1)];
        };
        std::cout << fmt::format(
                         "bench merge-physics {}x{} steps={} median_ms={:.3f} p99_ms={:.3f} "
                         "worst_ms={:.3f}",
                         width_, height_, steps_.size(), at(0.5), at(0.99), steps_.back())
                  << std::endl;
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    engine::World& world_;
    int width_, height_;
    engine::HookId before_ = 0, after_ = 0;
    Clock::time_point start_;
    std::vector<double> steps_;
};

}  // namespace

std::function<void()> StartMergeBench(engine::GameHost& host, const GameSettings& settings) {
    RegisterGameScenes(settings);
    // What the start scene would have done: the sounds the merge game plays.
    if (engine::AudioManager* audio = engine::AudioManager::Current())
        RegisterGameSounds(*audio, settings.assets);
    engine::SceneManager::LoadScene(kMergeScene);
    host.RunFrames(2);
    Spawner* spawner = Spawner::Instance();
    if (spawner->flagTemplates.empty())
        return {};
    DetectLose::IsLose() = true;  // no merges, no loss: the pile stays at its size

    // Rows of small flags from the floor up; they settle into a pile within two seconds.
    for (int i = 0; i < kFlags; ++i) {
        const int level = i % 5 == 4 ? 1 : 0;
        const float x = -3.2f + (i % 9) * 0.8f;
        const float y = -5.5f + (i / 9) * 0.8f;
        engine::GameObject* flag =
            engine::Instantiate(spawner->flagTemplates[level], spawner->transform());
        flag->transform()->SetPosition({x, y, 0});
        auto* piece = flag->GetComponent<MergeFlag>();
        piece->collider2d->SetEnabled(true);
        piece->rigidbody2d->SetSimulated(true);
    }
    host.RunFrames(120);

    const int width = host.renderer().width();
    const int height = host.renderer().height();
    auto timer = std::make_shared<StepTimer>(host.world(), width, height);
    auto frame = std::make_shared<int>(0);
    return [&host, timer, frame] {
        const int at = (*frame)++ % kDropEveryFrames;
        if (at == 0 || at == 1) {
            // Across the box and back, a drop every 0.7 s.
            const float x = std::sin(*frame * 0.37f) * 2.5f;
            const engine::Vector3 point = engine::Camera::main()->WorldToScreenPoint({x, 0, 0});
            engine::InputSystem* input = engine::InputSystem::Current();
            input->InjectPointerMove({point.x, point.y});
            if (at == 0) {
                input->InjectPointerDown({point.x, point.y});
            } else {
                input->InjectPointerUp({point.x, point.y});
            }
        }
        host.RunFrame();
    };
}

}  // namespace game
