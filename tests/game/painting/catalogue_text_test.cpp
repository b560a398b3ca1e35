// Every text that shows catalogue data, on the screens as the game builds them, for every
// country in every language: the picture drawn lies inside the text's rectangle (a long name
// shrinks, then takes two lines, and is never cut); the country information screen's facts
// share one size and keep clear of the flag.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/collection/CountryInformationView.h"
#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localization.h"
#include "game/core/UIManager.h"
#include "game/map/MapManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/Flag.h"
#include "game/painting/FlagManager.h"
#include "game/painting/GameplayView.h"
#include "game/painting/HomeView.h"
#include "game/scenes/MapLayout.h"
#include "game/scenes/Scenes.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::Text;

constexpr const char* kAssets = VEXIL_SOURCE_DIR "/assets";

// A level without pictures: the texts are what is looked at here.
engine::GameObject* BareFlag(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI("Flag", parent);
    object->AddComponent<Flag>()->_colorButtonsPanel =
        engine::GameObject::CreateUI("ColorButtons", object->transform());
    return object;
}

class CatalogueTexts : public GameWorld,
                       public ::testing::WithParamInterface<std::tuple<Vector2, const char*>> {
protected:
    CatalogueTexts() {
        const Vector2 screen = std::get<0>(GetParam());
        engine::Renderer::Install(world,
                                  engine::Renderer::CreateHeadless(static_cast<int>(screen.x),
                                                                   static_cast<int>(screen.y)));
        const WorldMapData map = LoadWorldMapData(kAssets);
        std::string error;
        Localization::Current().SetCountryNames(
            ReadCountryNames(std::string(kAssets) + "/names.json", *map.catalogue, &error));
        EXPECT_EQ(error, "");
        const Language* language = FindLanguage(std::get<1>(GetParam()));
        EXPECT_NE(language, nullptr);
        Localization::Current().Switch(language ? *language : English());
        countries = CountryConfigCollection::FromCatalogue(*map.catalogue);
        for (CountryConfig& config : countries->Configs) config.LevelTemplate = &BareFlag;
        ConfigManager::Instance()->_configs = {countries};
        DataManager::Instance()->gameData().IsCompleteTutorial = true;
        {
            SceneLayout layout(kAssets);
            Node canvas = layout.Canvas("Canvas", 0);
            const auto view = [&](const char* name, int order) {
                return Node(canvas.Child(name).Stretch().ViewCanvas(order));
            };
            home = view("HomeView", 0).Add<HomeView>();
            gameplay = view("GameplayView", 1).Add<GameplayView>();
            BuildPaintingScreen(gameplay, layout.art());
            complete = view("CompleteView", 2).Add<CompleteView>();
            BuildCompleteScreen(complete, layout.art(), FullFlagPictures(kAssets, map.catalogue));
            information = view("CountryInformationView", 3).Add<CountryInformationView>();
            BuildCountryInformationScreen(information, layout.art(),
                                          FullFlagPictures(kAssets, map.catalogue));
            WorldMapData data = map;
            data.countries = countries;
            mapManager = BuildWorldMap(layout, data, Node(home->gameObject()));
            layout.Object("UIManager").Add<UIManager>()->_views = {home, gameplay, complete,
                                                                   information};
            // The screens are drawn together here: none may hide the ones under it, as a
            // screen with its own background does when it shows alone.
            for (UIView* screen : std::initializer_list<UIView*>{gameplay, complete, information})
                screen->GetComponent<engine::ui::Canvas>()->SetCoversScreen(false);
        }
        Step();
    }

    // The texts a screen fills from the country, by name.
    struct Label {
        const char* name;
        Text* text;
    };

    // Draws the screens and checks each text shows all of itself inside its rectangle.
    void ExpectInside(const CountryConfig& country, const std::vector<Label>& labels) {
        Step();
        for (const Label& label : labels) {
            ASSERT_NE(label.text, nullptr) << label.name;
            const Rect area = label.text->rectTransform()->rect();
            const Rect drawn = label.text->drawnRect();
            constexpr float kSlack = 0.5f;
            EXPECT_TRUE(label.text->drawnWhole() && drawn.width > 0 && drawn.x >= area.x - kSlack &&
                        drawn.y >= area.y - kSlack && drawn.xMax() <= area.xMax() + kSlack &&
                        drawn.yMax() <= area.yMax() + kSlack)
                << Localization::Current().language().code << ": " << country.CountryName << ": "
                << label.name << " \"" << label.text->text() << "\" at size "
                << label.text->appliedFontSize() << " draws " << drawn.width << " x "
                << drawn.height << " in " << area.width << " x " << area.height;
        }
    }

    // The information screen's facts read as one table: one size for all, and none of them
    // reaches the flag's frame.
    void ExpectOneTableClearOfTheFlag(const CountryConfig& country) const {
        const Text* facts[] = {information->_capitalNameTMP.Get(), information->_currencyTMP.Get(),
                               information->_populationTMP.Get(), information->_areaTMP.Get()};
        const Rect frame = information->_mapImage->rectTransform()->worldRect();
        for (const Text* fact : facts) {
            EXPECT_EQ(fact->appliedFontSize(), facts[0]->appliedFontSize())
                << country.CountryName << ": \"" << fact->text() << "\"";
            const Rect local = fact->drawnRect();
            const engine::Vector3 low = fact->transform()->TransformPoint({local.x, local.y, 0});
            const engine::Vector3 high =
                fact->transform()->TransformPoint({local.xMax(), local.yMax(), 0});
            EXPECT_LT(high.y, frame.yMin())
                << country.CountryName << ": \"" << fact->text() << "\" reaches the flag's frame";
            EXPECT_LE(low.y, high.y);
        }
    }

    std::shared_ptr<CountryConfigCollection> countries;
    HomeView* home = nullptr;
    GameplayView* gameplay = nullptr;
    CompleteView* complete = nullptr;
    CountryInformationView* information = nullptr;
    MapManager* mapManager = nullptr;
};

TEST_P(CatalogueTexts, EveryCountrysNameAndFactsFitTheirRectanglesOnEveryScreen) {
    ASSERT_EQ(countries->Configs.size(), 231u);
    // The four screens drawn together, each filled by its own code: for every country in
    // English, and for the first in the other languages, whose texts (the same labels, filled
    // with Localization::Country as the screens fill them) are then set country by country.
    const bool english = &Localization::Current().language() == &English();
    home->UIView::Show();
    for (const CountryConfig& country : countries->Configs) {
        const bool shown = english || &country == &countries->Configs.front();
        if (shown) {
            DataManager::Instance()->gameData().CurrentFlag = country.ID;
            gameplay->Show();  // it releases the map's country: the label is filled after it
            mapManager->SetActive(true, country.CountryName);
            complete->Show();
            information->Show();
            engine::tween::KillAll(true);  // the screens at rest, their show animations ended
        } else {
            const CountryTexts texts = Localization::Current().Country(country);
            mapManager->SetActive(true, country.CountryName);
            gameplay->_countryNameTMP->SetText(texts.name);
            complete->_countryNameTMP->SetText(texts.name);
            complete->_capitalNameTMP->SetText(texts.capital);
            information->SetFacts(texts);
        }
        ExpectInside(country, {{"map label", mapManager->CountryName.Get()},
                               {"painting name", gameplay->_countryNameTMP.Get()},
                               {"completion name", complete->_countryNameTMP.Get()},
                               {"completion capital", complete->_capitalNameTMP.Get()},
                               {"information name", information->_countryNameTMP.Get()},
                               {"capital", information->_capitalNameTMP.Get()},
                               {"currency", information->_currencyTMP.Get()},
                               {"population", information->_populationTMP.Get()},
                               {"area", information->_areaTMP.Get()}});
        ExpectOneTableClearOfTheFlag(country);
        if (shown)
            FlagManager::Instance()->DestroyFlag();
    }
}

std::vector<const char*> LanguageCodes() {
    std::vector<const char*> codes;
    for (const Language& language : Languages()) codes.push_back(language.code.data());
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Screens, CatalogueTexts,
                         ::testing::Combine(::testing::Values(Vector2{540, 960},
                                                              Vector2{1080, 1920}),
                                            ::testing::ValuesIn(LanguageCodes())),
                         [](const auto& info) {
                             const Vector2 screen = std::get<0>(info.param);
                             return std::to_string(static_cast<int>(screen.x)) + "x" +
                                    std::to_string(static_cast<int>(screen.y)) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace game::test
