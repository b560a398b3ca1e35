#pragma once
// A world for the painting mode's tests: routines, tweens, input, audio on the dummy driver, a
// recording vibrator, an in-memory store and a 540 x 960 headless renderer, stepped at 60 frames
// a second; the shipped catalogue with level templates sized for that screen; a canvas in screen
// pixels holding the FlagManager, whose flag is centred on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
#include "game/painting/FlagManager.h"
#include "game/painting/FlagTemplate.h"
#include "game/painting/LevelPictures.h"

namespace game::test {

inline constexpr float kFrame = 1 / 60.0f;
inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;

// The shipped catalogue, read once for the whole test program.
inline const Catalogue& ShippedCatalogue() {
    static const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.catalogue;
}

// Level templates in screen pixels: a 480-pixel flag above a palette of 80-pixel buttons.
inline FlagLook TestLook() {
    return {.assets = VEXIL_SOURCE_DIR "/assets",
            .pixelsPerUnit = 1,
            .flagWidth = 480,
            .maxFlagHeight = 360,
            .buttonSize = 80,
            .buttonSpacing = 16,
            .paletteGap = 60};
}

class PaintingWorld : public ::testing::Test {
protected:
    PaintingWorld() {
        // As a headless run: a worker's answer (a level's pictures) comes at a frame, not at a
        // moment.
        engine::MainThreadDispatcher::SetWaitForWork(true);
        engine::Scheduler::Install(world);
        engine::TweenRunner::Install(world);
        input = &engine::InputSystem::Install(world);
        input->SetScreenSize(kWidth, kHeight);
        renderer =
            &engine::Renderer::Install(world, engine::Renderer::CreateHeadless(kWidth, kHeight));
        audio = &engine::AudioManager::Install(world);
        RegisterGameSounds(*audio, VEXIL_SOURCE_DIR "/assets");
        engine::Prefs::OpenInMemory();
        auto recording = std::make_unique<engine::RecordingVibration>();
        vibration = recording.get();
        world.SetService<engine::Vibration>(std::move(recording));

        auto countries = CountryConfigCollection::FromCatalogue(ShippedCatalogue());
        AttachLevelTemplates(*countries, ShippedCatalogue(), TestLook());
        ConfigManager::Instance()->_configs = {countries};
        // Level 1 is played unguided unless a test asks for its tutorial.
        DataManager::Instance()->gameData().IsCompleteTutorial = true;

        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* holder = engine::GameObject::CreateUI("Flags", canvas->transform());
        holder->rectTransform()->SetAnchoredPosition({0, 80});
        manager = holder->AddComponent<FlagManager>();
    }

    ~PaintingWorld() override {
        LevelPictures::Clear();
        engine::MainThreadDispatcher::SetWaitForWork(false);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Steps until the flag manager holds a flag (a level Play opened before its pictures were
    // drawn comes a few frames later); false when none came within a second.
    bool StepUntilFlag() {
        for (int frame = 0; frame < 60 && !manager->CurrentFlag; ++frame) {
            Step();
        }
        return static_cast<bool>(manager->CurrentFlag);
    }

    // Spawns country `id` and starts painting it.
    Flag* Play(int id) {
        DataManager::Instance()->gameData().CurrentFlag = id;
        manager->SpawnCurrentProgressFlag(0);
        Flag* flag = manager->CurrentFlag.Get();
        flag->HandlePaintState();
        Step();  // lays the palette out
        return flag;
    }

    // Presses and releases the pointer at a screen point.
    void TapAt(engine::Vector2 point) {
        input->InjectPointerMove(point);
        input->InjectPointerDown(point);
        Step();
        input->InjectPointerUp(point);
        Step();
    }
    void Tap(const engine::Component& element) {
        const engine::Rect area = element.gameObject()->rectTransform()->worldRect();
        TapAt(area.center());
    }
    // A point of the flag, normalised (0, 0 bottom-left).
    engine::Vector2 FlagPoint(const Flag& flag, engine::Vector2 uv) const {
        const engine::Rect area = flag.gameObject()->rectTransform()->worldRect();
        return {area.x + uv.x * area.width, area.y + uv.y * area.height};
    }
    ColorButton* Button(const Flag& flag, const std::string& hex) const {
        for (const engine::Ref<ColorButton>& button : flag.ColorButtons()) {
            if (button->Color().ToHex() == hex) {
                return button.Get();
            }
        }
        ADD_FAILURE() << "no button of colour " << hex;
        return nullptr;
    }

    int Played(Sounds sound) const {
        return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(),
                                              [&](const engine::AudioManager::Played& played) {
                                                  return played.id == static_cast<int>(sound);
                                              }));
    }

    engine::World world;
    engine::InputSystem* input = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::AudioManager* audio = nullptr;
    engine::RecordingVibration* vibration = nullptr;
    FlagManager* manager = nullptr;
};

}  // namespace game::test
