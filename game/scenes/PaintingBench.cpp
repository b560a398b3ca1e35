// Frame benchmarks of the painting mode's screens, set up in a game host as a player finds them:
//   painting  the painting screen of an eight-colour flag while a splash floods one of its layers
//   home      the home screen over the map while the camera glides from country to country
//   zoom      the home screen while two fingers pinch the map in and out
//   spawn     Play on every country in turn, its pictures not drawn ahead: the frames from Play
//             until the level is up (the spinner's while a worker draws, then the spawn's)

#include <chrono>
#include <cmath>

#include "engine/app/GameHost.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/map/MapManager.h"
#include "game/painting/FlagManager.h"
#include "game/painting/GameplayView.h"
#include "game/painting/HomeView.h"
#include "game/scenes/MapLayout.h"
#include "game/scenes/PaintingBench.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {

constexpr int kEightColours = 152;  // Central African Republic
constexpr int kFirstGlide = 60;

// The Gameplay scene with the catalogue and its levels, a returning player on the home screen
// with `completed` levels behind them.
bool OpenGameplay(engine::GameHost& host, const GameSettings& settings, int completed) {
    RegisterGameScenes(settings);
    engine::SceneManager::LoadScene(kGameplayScene);
    host.RunFrames(2);
    const WorldMapData data = LoadWorldMapData(settings.assets);
    if (!data.shapes)
        return false;
    auto countries = std::make_shared<CountryConfigCollection>(*data.countries);
    AttachLevelTemplates(*countries, *data.catalogue, PaintingFlagLook(settings.assets));
    ConfigManager::Instance()->_configs.push_back(countries);
    DataManager::Instance()->Init();
    GameData& game = DataManager::Instance()->gameData();
    game.IsCompleteTutorial = true;
    for (int id = 1; id <= completed; ++id) game.Levels.push_back(id);
    OpenReturningHome();
    host.RunFrames(60);
    return true;
}

}  // namespace

std::function<void()> StartPaintingBench(engine::GameHost& host, const GameSettings& settings) {
    if (!OpenGameplay(host, settings, kEightColours - 1))
        return {};
    UIManager* screens = UIManager::Instance();
    DataManager::Instance()->gameData().CurrentFlag = kEightColours;
    screens->GetView<HomeView>()->Hide();
    screens->GetView<GameplayView>()->Show();
    host.RunFrames(30);
    Flag* flag = FlagManager::Instance()->CurrentFlag.Get();
    if (!flag || flag->Layers().empty())
        return {};
    return [&host, flag = engine::Ref<Flag>(flag), frame = 0]() mutable {
        // A new splash every half second, on alternating colours, over the largest layer.
        if (frame++ % 30 == 0 && flag) {
            flag->Layers().front()->Paint(frame / 30 % 2 ? engine::Color::red
                                                         : engine::Color::blue);
        }
        host.RunFrame();
    };
}

std::function<void()> StartHomeBench(engine::GameHost& host, const GameSettings& settings) {
    if (!OpenGameplay(host, settings, kFirstGlide))
        return {};
    // From one country to the next, gliding as after a completed level: each glide ends, the
    // next country counts as completed, and the camera moves on.
    return [&host] {
        if (!MapManager::IsMoving()) {
            GameData& game = DataManager::Instance()->gameData();
            game.Levels.push_back(game.GetNextLevel());
            MapManager::Instance()->MoveCameraPosition(2);
        }
        host.RunFrame();
    };
}

std::function<void()> StartZoomBench(engine::GameHost& host, const GameSettings& settings) {
    if (!OpenGameplay(host, settings, kFirstGlide))
        return {};
    engine::InputSystem* input = engine::InputSystem::Current();
    const engine::Vector2 centre{host.renderer().width() / 2.0f, host.renderer().height() / 2.0f};
    input->InjectTouchBegin(0, centre - engine::Vector2{100, 0});
    input->InjectTouchBegin(1, centre + engine::Vector2{100, 0});
    host.RunFrame();
    // The fingers spread and close again every two seconds, 80 pixels each way (the camera's size
    // four units either side of where it was): the size changes every frame.
    return [&host, input, centre, frame = 0]() mutable {
        const float half =
            100 + 40 * std::sin(static_cast<float>(frame++) * engine::Mathf::PI / 60);
        input->InjectTouchMove(0, centre - engine::Vector2{half, 0});
        input->InjectTouchMove(1, centre + engine::Vector2{half, 0});
        host.RunFrame();
    };
}

std::function<std::optional<double>()> StartSpawnBench(engine::GameHost& host,
                                                       const GameSettings& settings) {
    if (!OpenGameplay(host, settings, 1))
        return {};
    UIManager::Instance()->GetView<HomeView>()->Hide();
    host.RunFrames(2);
    // As in a window: the worker's pictures come when they are drawn, and the frames go on
    // meanwhile (headless runs otherwise wait for them at the next frame).
    engine::MainThreadDispatcher::SetWaitForWork(false);
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    if (!countries || countries->Configs.empty())
        return {};
    return [&host, countries, next = std::size_t{0}]() mutable -> std::optional<double> {
        if (next >= countries->Configs.size())
            return std::nullopt;
        using Clock = std::chrono::steady_clock;
        const auto ms = [](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count();
        };
        DataManager::Instance()->gameData().CurrentFlag = countries->Configs[next++].ID;
        auto* gameplay = UIManager::Instance()->GetView<GameplayView>();
        FlagManager* flags = FlagManager::Instance();
        // Play's frame, and any frames after it until the level is up.
        auto start = Clock::now();
        gameplay->Show();
        host.RunFrame();
        double worst = ms(Clock::now() - start);
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (!flags->CurrentFlag && Clock::now() < giveUp) {
            start = Clock::now();
            host.RunFrame();
            worst = std::max(worst, ms(Clock::now() - start));
        }
        flags->DestroyFlag();
        gameplay->Hide();
        host.RunFrame();
        return worst;
    };
}

}  // namespace game
