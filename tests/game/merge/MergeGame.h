#pragma once
// A headless merge game for tests, the soak and replays: a World with the services the game
// expects, the Merge scene loaded straight away (as the mini-game menu does), stepped at 60
// frames a second, and a player's hand: drops at a world x, taps on interface elements.
// No ad managers: every interstitial chance moves on at once.

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/Session.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
#include "game/merge/DetectLose.h"
#include "game/merge/MergeFlag.h"
#include "game/merge/MergePause.h"
#include "game/merge/Spawner.h"
#include "game/scenes/GameScenes.h"

namespace game::test {

inline constexpr float kFrame = 1 / 60.0f;

struct ScreenSize {
    int width = 540;
    int height = 960;
};

class MergeGame {
public:
    // Without a size the world has no renderer (pictures are empty; physics and logic are the
    // same).
    explicit MergeGame(std::optional<ScreenSize> screen = std::nullopt,
                       std::optional<uint32_t> seed = std::nullopt) {
        if (seed)
            engine::Random::InitState(*seed);
        engine::Scheduler::Install(world);
        engine::TweenRunner::Install(world);
        engine::InputSystem::Install(world);
        if (screen) {
            engine::Renderer::Install(
                world, engine::Renderer::CreateHeadless(screen->width, screen->height));
        }
        RegisterGameSounds(engine::AudioManager::Install(world), VEXIL_SOURCE_DIR "/assets");
        engine::Prefs::OpenInMemory();
        world.SetService<engine::Vibration>(std::make_unique<engine::RecordingVibration>());
        GameSettings settings;
        settings.assets = VEXIL_SOURCE_DIR "/assets";
        RegisterGameScenes(settings);
        engine::SceneManager::LoadScene(kMergeScene);
        Step(2);  // built at the end of the first frame, started in the second
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Spawner& spawner() { return *Spawner::Instance(); }
    DetectLose& zone() { return *engine::FindObjectOfType<DetectLose>(); }
    MergePause& pause() { return *engine::FindObjectOfType<MergePause>(); }

    engine::Vector2 ScreenPoint(engine::Vector2 worldPoint) const {
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        return {at.x, at.y};
    }
    // A finger at world x, low in the box where no popup has a button, held for a frame and
    // lifted.
    void DropAt(float worldX) {
        const engine::Vector2 point = ScreenPoint({worldX, -5});
        engine::InputSystem* input = engine::InputSystem::Current();
        input->InjectPointerMove(point);
        input->InjectPointerDown(point);
        Step();
        input->InjectPointerUp(point);
        Step();
    }
    // Presses and releases the primary pointer at the centre of an interface element.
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

    // A flag of `level` already dropped, at a world point.
    MergeFlag* Place(int level, engine::Vector2 at) {
        engine::GameObject* object =
            engine::Instantiate(spawner().flagTemplates.at(level), spawner().transform());
        object->transform()->SetPosition({at.x, at.y, 0});
        auto* flag = object->GetComponent<MergeFlag>();
        flag->collider2d->SetEnabled(true);
        flag->rigidbody2d->SetSimulated(true);
        return flag;
    }

    // The live flag pieces of `level` (every level when negative), held one included.
    static std::vector<MergeFlag*> Flags(int level = -1) {
        std::vector<MergeFlag*> found;
        for (MergeFlag* flag : engine::FindObjectsOfType<MergeFlag>()) {
            if (!flag->IsDestroyed() && (level < 0 || flag->Id == level))
                found.push_back(flag);
        }
        return found;
    }

    static int Played(Sounds sound) {
        const auto& played = engine::AudioManager::Current()->played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [sound](const auto& p) {
            return p.kind == engine::AudioManager::Kind::Sfx && p.id == static_cast<int>(sound);
        }));
    }

    engine::World world;
};

}  // namespace game::test
