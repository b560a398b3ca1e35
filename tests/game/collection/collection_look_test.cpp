// The collection tab in the real Gameplay scene, drawn by the software renderer at both reference
// sizes: empty, full, and the card in the middle of its typing. The pictures are kept in the
// test's folder to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/ItemFlagCollection.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/core/DataManager.h"
#include "game/core/Session.h"
#include "game/core/UIManager.h"
#include "game/merge/MergePause.h"
#include "game/painting/HomeView.h"
#include "game/scenes/MapLayout.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

struct Size {
    int width, height;
};
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class CollectionLook : public ::testing::TestWithParam<Size> {
protected:
    CollectionLook() {
        engine::Scheduler::Install(world);
        engine::TweenRunner::Install(world);
        engine::InputSystem::Install(world).SetScreenSize(GetParam().width, GetParam().height);
        engine::Renderer::Install(
            world, engine::Renderer::CreateHeadless(GetParam().width, GetParam().height));
        engine::AudioManager::Install(world);
        engine::Prefs::OpenInMemory();
        RegisterGameScenes(FastSettings());
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
        const WorldMapData data = LoadWorldMapData(VEXIL_SOURCE_DIR "/assets");
        ConfigManager::Instance()->_configs.push_back(
            std::const_pointer_cast<CountryConfigCollection>(data.countries));
        DataManager::Instance()->Init();
        screens = UIManager::Instance();
        collection = screens->GetView<FlagCollectionView>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Save(const std::string& moment) {
        const std::string path = (std::filesystem::current_path() /
                                  (moment + "_" + std::to_string(GetParam().width) + ".png"))
                                     .string();
        EXPECT_TRUE(engine::Renderer::Current()->Screenshot(path));
    }

    engine::World world;
    UIManager* screens = nullptr;
    FlagCollectionView* collection = nullptr;
};

TEST_P(CollectionLook, EmptyFullAndTheCardTyping) {
    collection->Show();
    Step(60);
    EXPECT_TRUE(collection->emptyState->activeInHierarchy());
    Save("collection_empty");

    GameData& game = DataManager::Instance()->gameData();
    for (int id = 1; id <= 231; ++id) game.Levels.push_back(id);
    collection->Hide();
    collection->Show();
    Step(90);  // the tiles in sight are in
    EXPECT_EQ(collection->shownCount(), 231);
    Save("collection_full");

    collection->itemFlagCollectionsList[4]->btnFlag->onClick.Invoke();
    Step(50);  // the name typed, the capital under way
    auto* card = screens->GetView<PopUpCountryInfo>();
    EXPECT_TRUE(card->isShowing());
    Save("card_typing");

    // The longest facts of the catalogue fit their labels, smaller where they must.
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    card->typeSpeed = 90;  // typed at once: the look is of the typed card
    for (int id : {78, 197, 108}) {
        card->Hide();
        card->Show();
        card->InitConfig(countries->GetConfig(id, 0));
        Step(90);
        Save("card_" + std::to_string(id));
    }
}

// Every country's name on a tile, two-line ones included, is drawn whole between its flag and
// the card's bottom rim.
TEST_P(CollectionLook, EveryTileNameStaysClearOfItsFlag) {
    GameData& game = DataManager::Instance()->gameData();
    game.Levels = {1};
    collection->Show();
    Step(60);
    ItemFlagCollection& tile = *collection->itemFlagCollectionsList.at(0);
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    ASSERT_EQ(countries->Configs.size(), 231u);
    for (const CountryConfig& country : countries->Configs) {
        tile.Init(country);
        tile.nameText->gameObject()->SetActive(true);
        Step();
        const engine::ui::Text& name = *tile.nameText;
        const engine::Rect local = name.rectTransform()->rect();
        const engine::Rect world = name.rectTransform()->worldRect();
        const engine::Rect drawn = name.drawnRect();
        const float scale = world.height / local.height;
        const float drawnTop = world.y + (drawn.yMax() - local.y) * scale;
        const float drawnBottom = world.y + (drawn.y - local.y) * scale;
        const engine::Rect flag = tile.flagFrame->worldRect();
        // The card's face ends about 40 units above its bottom, on its rim.
        const float faceBottom = tile.gameObject()->rectTransform()->worldRect().y + 30 * scale;
        EXPECT_TRUE(name.drawnWhole() && drawn.width > 0 && drawnTop <= flag.y &&
                    drawnBottom >= faceBottom)
            << country.CountryName << " at size " << name.appliedFontSize() << ": drawn from "
            << drawnBottom << " to " << drawnTop << ", the flag from " << flag.y
            << ", the card's face from " << faceBottom;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CollectionLook, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace game::test
