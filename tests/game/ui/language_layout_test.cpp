// Every interface text of the Gameplay and Merge scenes, as the game builds them, in every
// language, on the screens the game meets: each draws whole and inside its rectangle (a long
// translation shrinks to fit, then wraps, and is never cut). So does every colour name on a
// colour button.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/ColorNames.h"
#include "game/core/ColourNamesSetting.h"
#include "game/core/DataManager.h"
#include "game/core/Localization.h"
#include "game/core/LocalizedText.h"
#include "game/painting/FlagManager.h"
#include "game/painting/FlagTemplate.h"
#include "game/scenes/AssetCheck.h"
#include "game/scenes/Scenes.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::Text;

class LanguageLayout : public GameWorld, public ::testing::WithParamInterface<Vector2> {
protected:
    LanguageLayout() {
        const Vector2 screen = GetParam();
        engine::Renderer::Install(world,
                                  engine::Renderer::CreateHeadless(static_cast<int>(screen.x),
                                                                   static_cast<int>(screen.y)));
        engine::ui::Screen::SetSize(screen);
        RegisterGameScenes(FastSettings());
    }

    // Draws `label` with its text and says whether it lies whole inside its rectangle.
    static ::testing::AssertionResult DrawnInside(Text* label) {
        label->Draw(engine::ui::DrawContext{engine::Renderer::Current()->graphics(), {}});
        const Rect area = label->rectTransform()->rect();
        const Rect drawn = label->drawnRect();
        constexpr float kSlack = 0.5f;
        if (label->drawnWhole() && drawn.width > 0 && drawn.x >= area.x - kSlack &&
            drawn.y >= area.y - kSlack && drawn.xMax() <= area.xMax() + kSlack &&
            drawn.yMax() <= area.yMax() + kSlack)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << Path(label) << " \"" << label->text() << "\" at size " << label->appliedFontSize()
               << " draws " << drawn.width << " x " << drawn.height << " in " << area.width << " x "
               << area.height << " at scale " << label->rectTransform()->lossyScale().x << " whole "
               << label->drawnWhole() << " drawn at " << drawn.x << "," << drawn.y << " area at "
               << area.x << "," << area.y;
    }

    // Every translated label of the loaded scene, hidden ones too, set in every language and
    // drawn where it stands.
    void ExpectEveryLabelFits(std::string_view scene) {
        engine::SceneManager::LoadScene(scene);
        Step(2);
        const std::vector<LocalizedText*> labels = engine::FindObjectsOfType<LocalizedText>(true);
        ASSERT_GT(labels.size(), 10u) << scene;
        for (const Language& language : Languages()) {
            Localization::Current().Switch(language);
            for (LocalizedText* localized : labels) {
                Text* label = localized->GetComponent<Text>();
                ASSERT_NE(label, nullptr);
                label->SetText(Tr(localized->message()));
                EXPECT_TRUE(DrawnInside(label)) << language.code << ": " << scene;
            }
        }
    }

    static std::string Path(const engine::Component* component) {
        std::string path;
        for (const engine::Transform* t = component->transform(); t; t = t->parent())
            path = t->gameObject()->GetName() + (path.empty() ? "" : "/" + path);
        return path;
    }
};

TEST_P(LanguageLayout, EveryTextOfTheGameplaySceneFitsInEveryLanguage) {
    ExpectEveryLabelFits(kGameplayScene);
}

TEST_P(LanguageLayout, EveryTextOfTheMergeSceneFitsInEveryLanguage) {
    ExpectEveryLabelFits(kMergeScene);
}

// The texts a screen writes on its labels as it runs (the loading screen's percentage and its
// last word, the gift's time left), at their longest, in every language.
TEST_P(LanguageLayout, EveryTextAScreenWritesFitsInEveryLanguage) {
    const struct {
        std::string_view scene;
        const char* label;
        const char* msgid;
        int first, second;
    } cases[] = {
        {kStartScene, "_loadingTMP", N_("Loading\n {0}%"), 100, 0},
        {kStartScene, "_loadingTMP", N_("Starting…"), 0, 0},
        {kGameplayScene, "TimeLeftText", N_("Next gift in {0} h {1} min"), 23, 59},
        {kGameplayScene, "TimeLeftText", N_("Next gift in {0} min"), 59, 0},
    };
    for (const auto& c : cases) {
        engine::SceneManager::LoadScene(c.scene);
        Step(2);
        Text* label = nullptr;
        for (Text* text : engine::FindObjectsOfType<Text>(true)) {
            if (text->gameObject()->GetName() == c.label)
                label = text;
        }
        ASSERT_NE(label, nullptr) << c.label;
        for (const Language& language : Languages()) {
            Localization::Current().Switch(language);
            label->SetText(fmt::format(fmt::runtime(Tr(c.msgid)), c.first, c.second));
            EXPECT_TRUE(DrawnInside(label)) << language.code;
        }
    }
}

// A colour button's name band is the same size on every level: each name of the colour table,
// in every language, fits the band of a level's first button.
TEST_P(LanguageLayout, EveryColourNameFitsItsButtonInEveryLanguage) {
    ColourNamesSetting::Set(true);
    engine::SceneManager::LoadScene(kGameplayScene);
    Step(2);
    const Catalogue& catalogue = *LoadShippedData(VEXIL_SOURCE_DIR "/assets").catalogue;
    auto countries = CountryConfigCollection::FromCatalogue(catalogue);
    AttachLevelTemplates(*countries, catalogue, PaintingFlagLook(VEXIL_SOURCE_DIR "/assets"));
    ConfigManager::Instance()->_configs.push_back(countries);
    DataManager::Instance()->gameData().CurrentFlag = 1;
    auto* flags = engine::FindObjectOfType<FlagManager>(true);
    ASSERT_NE(flags, nullptr);
    flags->SpawnCurrentProgressFlag(-1);
    Step();
    Text* band = nullptr;
    for (Text* text : engine::FindObjectsOfType<Text>(true)) {
        if (text->gameObject()->GetName() == "ColorName") {
            band = text;
            break;
        }
    }
    ASSERT_NE(band, nullptr);
    for (const Language& language : Languages()) {
        Localization::Current().Switch(language);
        for (std::string_view name : ColorTableNames()) {
            band->SetText(Tr(name));
            EXPECT_TRUE(DrawnInside(band)) << language.code << ": " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageLayout,
                         ::testing::Values(Vector2{540, 960}, Vector2{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace game::test
