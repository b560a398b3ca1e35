#pragma once
// A fixture for the game's tests: a World with the services the game expects (routines, tweens,
// input, audio on the dummy driver, a recording vibrator, an in-memory store), stepped at 60
// frames a second, and helpers to boot the real scenes and to tap interface elements.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/Session.h"
#include "game/core/VibrationManager.h"
#include "game/merge/MergePause.h"
#include "game/scenes/GameScenes.h"

namespace game::test {

inline constexpr float kFrame = 1 / 60.0f;

// Quick outside services: ready, fetched and consented within half a second.
inline GameSettings FastSettings() {
    GameSettings settings;
    settings.assets = VEXIL_SOURCE_DIR "/assets";
    settings.remote.readySeconds = 0.1f;
    settings.remote.fetchSeconds = 0.1f;
    settings.consent.answerSeconds = 0.1f;
    return settings;
}

class GameWorld : public ::testing::Test {
protected:
    explicit GameWorld(bool withRenderer = false) {
        engine::Scheduler::Install(world);
        engine::TweenRunner::Install(world);
        engine::InputSystem::Install(world);
        if (withRenderer) {
            engine::Renderer::Install(world, engine::Renderer::CreateHeadless());
        }
        engine::AudioManager::Install(world);
        engine::Prefs::OpenInMemory();
        auto recording = std::make_unique<engine::RecordingVibration>();
        vibration = recording.get();
        world.SetService<engine::Vibration>(std::move(recording));
        // The device is online unless a test says otherwise, whatever the machine's network.
        engine::Reachability::SetOverride(true);
    }
    ~GameWorld() override { engine::Reachability::SetOverride(std::nullopt); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs until `scene` is the active scene; the real time it took, or a negative number.
    float RunUntilScene(std::string_view scene, float maxSeconds) {
        for (float waited = 0; waited < maxSeconds; waited += kFrame) {
            if (engine::SceneManager::GetActiveScene()->name() == scene) {
                return engine::Time::realtimeSinceStartup();
            }
            Step();
        }
        return -1;
    }

    // Registers the game's scenes and loads the start scene (built at the end of this frame).
    void Boot(const GameSettings& settings = FastSettings()) {
        RegisterGameScenes(settings);
        engine::SceneManager::LoadScene(kStartScene);
        Step();
    }

    // Presses and releases the primary pointer at the centre of `element`.
    void Tap(const engine::GameObject& element) {
        const engine::Rect area = element.rectTransform()->worldRect();
        const engine::Vector2 centre = area.center();
        engine::InputSystem* input = engine::InputSystem::Current();
        input->InjectPointerMove(centre);
        input->InjectPointerDown(centre);
        Step();
        input->InjectPointerUp(centre);
        Step();
    }

    engine::World world;
    engine::RecordingVibration* vibration = nullptr;
};

}  // namespace game::test
