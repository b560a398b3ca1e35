#include "engine/app/AssetRoot.h"
#include "engine/app/GameHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/Reachability.h"
#include "game/core/DataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {

// The Gameplay scene on a returning player's home screen, as the boot leaves it.
void OpenHome(engine::GameHost& host, const GameSettings& settings) {
    RegisterGameScenes(settings);
    engine::SceneManager::LoadScene(kGameplayScene);
    host.RunFrames(2);
    DataManager::Instance()->Init();
    OpenReturningHome();
    host.RunFrames(60);
}

GameSettings BenchSettings() {
    GameSettings settings;
    settings.assets = engine::AssetRoot::Folder().string();
    return settings;
}

}  // namespace

std::vector<std::pair<std::string, BenchScreen>> ShellBenchScreens() {
    return {
        // The no-internet screen over the home screen, its background drifting.
        {"no-internet",
         [](engine::GameHost& host) -> std::function<void()> {
             engine::Reachability::SetOverride(false);
             OpenHome(host, BenchSettings());
             return [&host] { host.RunFrame(); };
         }},
        // The home screen with both performance overlays, their texts rebuilt every frame.
        {"stats",
         [](engine::GameHost& host) -> std::function<void()> {
             engine::Reachability::SetOverride(true);
             const GameSettings settings = BenchSettings();
             OpenHome(host, settings);
             BuildPerformanceOverlays(settings.assets, true);
             host.RunFrames(30);
             return [&host] { host.RunFrame(); };
         }},
    };
}

}  // namespace game
