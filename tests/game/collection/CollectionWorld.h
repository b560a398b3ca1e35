#pragma once
// The collection tab's screen and the country card as the scene's layout builds them, in a test
// world with a small catalogue of five countries (Alpha to Echo, IDs 1 to 5, Echo without a
// currency) and a registry. Flag pictures are counted, not drawn.

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/Scenes.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {

class CollectionWorld : public GameWorld {
protected:
    CollectionWorld() {
        auto countries = std::make_shared<CountryConfigCollection>();
        const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int id = 1; id <= 5; ++id) {
            const std::string name = names[id - 1];
            countries->Configs.push_back({.ID = id,
                                          .CountryName = name,
                                          .Capital = name + " City",
                                          .Currency = id == 5 ? "" : name + " Dollar",
                                          .Population = std::to_string(id) + ",000",
                                          .Area = std::to_string(id * 10) + " km²"});
        }
        catalogue = countries.get();
        ConfigManager::Instance()->_configs = {countries};
        DataManager::Instance()->Init();
        {
            SceneLayout layout(VEXIL_SOURCE_DIR "/assets");
            Node canvas = layout.Canvas("Canvas", 0);
            collection = AddView<FlagCollectionView>(canvas);
            BuildFlagCollectionScreen(collection, layout.art(), [this](int id) {
                ++rasterised[id];
                return engine::Sprite{};
            });
            card = AddView<PopUpCountryInfo>(canvas);
            BuildCountryCard(card, layout.art(), {});
            auto* registry = layout.Object("UIManager").Add<UIManager>();
            registry->_views = {collection, card};
        }
        Step();
    }

    template <class View>
    static View* AddView(const Node& canvas) {
        return canvas.Child(ShortTypeName<View>()).Stretch().ViewCanvas(0).template Add<View>();
    }
    static void Complete(std::initializer_list<int> ids) {
        for (int id : ids) DataManager::Instance()->gameData().Levels.push_back(id);
    }
    const CountryConfig& Country(int id) const { return catalogue->Configs[id - 1]; }
    std::vector<std::string> TileNames() const {
        std::vector<std::string> names;
        for (const auto& tile : collection->itemFlagCollectionsList)
            names.push_back(tile->GetName());
        return names;
    }
    ItemFlagCollection* Tile(int index) const {
        return collection->itemFlagCollectionsList[static_cast<size_t>(index)].Get();
    }
    // Opens the card on a tile, as a tap does once the tile is in.
    void OpenCard(int tileIndex) {
        collection->Show();
        RunSeconds(2);
        Tile(tileIndex)->btnFlag->onClick.Invoke();
        Step();
    }

    CountryConfigCollection* catalogue = nullptr;
    FlagCollectionView* collection = nullptr;
    PopUpCountryInfo* card = nullptr;
    std::map<int, int> rasterised;  // pictures made, by country ID
};

}  // namespace game::test
