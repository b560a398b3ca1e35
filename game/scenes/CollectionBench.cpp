// The collection tab with every country completed, for frame benchmarks.

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

#include "engine/app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "game/collection/FlagCollectionView.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/CollectionBench.h"
#include "game/scenes/MapLayout.h"

namespace game {

std::function<void()> StartCollectionBench(engine::GameHost& host, const GameSettings& settings) {
    RegisterGameScenes(settings);
    engine::SceneManager::LoadScene(kGameplayScene);
    host.RunFrames(2);
    const WorldMapData data = LoadWorldMapData(settings.assets);
    if (!data.countries)
        return {};
    // What the start scene leaves behind in the game: the catalogue and the saved state.
    ConfigManager::Instance()->_configs.push_back(
        std::const_pointer_cast<CountryConfigCollection>(data.countries));
    DataManager::Instance()->Init();
    GameData& game = DataManager::Instance()->gameData();
    for (const CountryConfig& country : data.countries->Configs) game.Levels.push_back(country.ID);
    OpenReturningHome();
    host.RunFrames(30);

    // Opening the tab as a player does: pressed, then released, and the release's frame timed,
    // which shows the screen, makes and lays out its tiles and draws them.
    UIManager* screens = UIManager::Instance();
    FlagCollectionView* collection = screens->GetView<FlagCollectionView>();
    engine::GameObject* tab = engine::GameObject::Find("TabCollection");
    if (tab == nullptr || collection == nullptr)
        return {};
    const engine::Rect area = tab->rectTransform()->worldRect();
    const engine::Vector2 centre = area.center();
    engine::InputSystem* input = engine::InputSystem::Current();
    input->InjectPointerMove(centre);
    input->InjectPointerDown(centre);
    host.RunFrame();
    input->InjectPointerUp(centre);
    const auto opened = std::chrono::steady_clock::now();
    host.RunFrame();
    const double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened)
            .count();
    if (!collection->isShowing())
        return {};
    std::cout << "bench collection first_frame_ms=" << firstFrameMs
              << " tiles=" << collection->shownCount() << std::endl;

    // Every tile in, every picture made: the screen as a player scrolls it.
    host.RunFrames(
        static_cast<int>((collection->shownCount() * FlagCollectionView::kStagger + 1) * 60));
    engine::ui::ScrollRect* scroll = collection->scrollRect.Get();
    auto frame = std::make_shared<int>(0);
    return [&host, scroll, frame] {
        // Down the whole grid and back up every ten seconds, as a finger would drag it.
        const float t = static_cast<float>((*frame)++) / 600.0f;
        scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::cos(t * 6.2831853f));
        host.RunFrame();
    };
}

}  // namespace game
