// The painting screen as built for the game, every country's level in it, on the screens the
// game meets: no colour button lies under another control, each one takes the tap at its centre,
// the flag stays clear of the medium rectangle that shows while it is judged, and a colour name
// stays on its button.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdSlots.h"
#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/painting/FlagManager.h"
#include "game/painting/GameplayView.h"
#include "game/scenes/Scenes.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vector2;

constexpr const char* kAssets = VEXIL_SOURCE_DIR "/assets";

const Catalogue& ShippedCatalogue() {
    static const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.catalogue;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Touching edges are not an overlap.
    constexpr float kSlack = 0.5f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

class PaintingScreenLayout : public GameWorld, public ::testing::WithParamInterface<Vector2> {
protected:
    PaintingScreenLayout() {
        screen = GetParam();
        engine::ui::Screen::SetSize(screen);
        engine::InputSystem::Current()->SetScreenSize(static_cast<int>(screen.x),
                                                      static_cast<int>(screen.y));
        const auto countries = CountryConfigCollection::FromCatalogue(ShippedCatalogue());
        AttachLevelTemplates(*countries, ShippedCatalogue(), PaintingFlagLook(kAssets));
        ConfigManager::Instance()->_configs = {countries};
        DataManager::Instance()->gameData().IsCompleteTutorial = true;
        DataManager::Instance()->gameData().Levels = {1};
        {
            SceneLayout layout(kAssets);
            Node canvas = layout.Canvas("Canvas", 0);
            gameplay =
                Node(canvas.Child("GameplayView").Stretch().ViewCanvas(1)).Add<GameplayView>();
            BuildPaintingScreen(gameplay, layout.art());
            layout.Object("UIManager").Add<UIManager>()->_views = {gameplay};
        }
        Step();
    }
    ~PaintingScreenLayout() override { engine::ui::Screen::SetSize(std::nullopt); }

    float Scale() const { return screen.x / 1080; }
    // The bottom banner, shown under every screen of the painting mode.
    Rect Banner() const {
        const Vector2 size = kBannerSlot * Scale();
        return {(screen.x - size.x) / 2, 0, size.x, size.y};
    }
    Rect Mrec() const {
        const Vector2 size = kMrecSlot * Scale();
        return {(screen.x - size.x) / 2, 0, size.x, size.y};
    }
    static Rect Area(const engine::Component& element) {
        return element.gameObject()->rectTransform()->worldRect();
    }

    Vector2 screen;
    GameplayView* gameplay = nullptr;
};

TEST_P(PaintingScreenLayout, EveryColourButtonTakesItsTapAndCoversNoOtherControlInEveryCountry) {
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    ASSERT_EQ(countries->Configs.size(), 231u);
    std::vector<bool> sizesSeen(9, false);
    for (const CountryConfig& country : countries->Configs) {
        SCOPED_TRACE(country.CountryName);
        DataManager::Instance()->gameData().CurrentFlag = country.ID;
        gameplay->Show();
        Step();
        Flag* flag = FlagManager::Instance()->CurrentFlag.Get();
        ASSERT_NE(flag, nullptr);
        const Rect screenRect{0, 0, screen.x, screen.y};
        std::vector<std::pair<std::string, Rect>> controls = {
            {"banner", Banner()},
            {"_hintButton", Area(*gameplay->_hintButton)},
            {"_homeButton", Area(*gameplay->_homeButton)},
            {"_settingButton", Area(*gameplay->_settingButton)},
            {"_countryNameTMP", Area(*gameplay->_countryNameTMP)},
        };
        const auto& buttons = flag->ColorButtons();
        sizesSeen[std::min<std::size_t>(buttons.size(), 8)] = true;
        for (const auto& button : buttons) {
            controls.emplace_back(button->gameObject()->GetName(), Area(*button));
        }
        const Rect flagArea = Area(*flag);
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            const Rect area = Area(*buttons[b]);
            const std::string name = buttons[b]->gameObject()->GetName();
            EXPECT_TRUE(screenRect.Contains(area.min()) && screenRect.Contains(area.max()))
                << name << " leaves the screen: " << Describe(area);
            EXPECT_FALSE(Overlap(area, flagArea)) << name << " lies on the flag";
            for (const auto& [other, otherArea] : controls) {
                if (other != name) {
                    EXPECT_FALSE(Overlap(area, otherArea))
                        << name << " " << Describe(area) << " overlaps " << other << " "
                        << Describe(otherArea);
                }
            }
            const std::vector<engine::ui::RaycastResult> hits =
                engine::ui::EventSystem::Current().RaycastAll(area.center());
            ASSERT_FALSE(hits.empty()) << name;
            EXPECT_EQ(hits.front().gameObject, buttons[b]->gameObject())
                << "a tap at the centre of " << name << " lands on "
                << hits.front().gameObject->GetName();
            // The colour's name (when the setting shows it) lies on the button, not past it.
            const Rect band = buttons[b]->_colorNameBand->rectTransform()->worldRect();
            EXPECT_TRUE(band.xMin() >= area.xMin() && band.xMax() <= area.xMax() &&
                        band.yMin() >= area.yMin() && band.yMax() <= area.yMax())
                << name << "'s name band " << Describe(band) << " leaves the button "
                << Describe(area);
        }
        // The win and lose effects show the medium rectangle at the bottom: the flag stays clear.
        EXPECT_FALSE(Overlap(flagArea, Mrec())) << "flag " << Describe(flagArea);
        FlagManager::Instance()->DestroyFlag();
        Step();
    }
    for (int size = 2; size <= 8; ++size) {
        EXPECT_TRUE(sizesSeen[size]) << "no country has a palette of " << size;
    }
}

// 405 x 720 is the portrait picture a 16:9 desktop window of 1280 x 720 shows.
INSTANTIATE_TEST_SUITE_P(Screens, PaintingScreenLayout,
                         ::testing::Values(Vector2{540, 960}, Vector2{1080, 1920},
                                           Vector2{405, 720}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace game::test
