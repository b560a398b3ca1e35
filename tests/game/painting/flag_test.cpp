#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Prefs.h"
#include "support/PaintingWorld.h"

namespace game::test {
namespace {

using engine::Color;

constexpr int kIndonesia = 1;  // red over white
constexpr int kFrance = 44;    // blue, white, red, and two more colours in the palette

using FlagTest = PaintingWorld;

float OutlineAlpha(const Flag& flag) {
    return flag._outLineImage->color().a;
}
bool Active(const engine::Ref<engine::GameObject>& object) {
    return object->activeSelf();
}
bool AnyButtonActive(const Flag& flag) {
    for (const engine::Ref<ColorButton>& button : flag.ColorButtons()) {
        if (button->gameObject()->activeSelf()) {
            return true;
        }
    }
    return false;
}
bool Tappable(const FlagLayer& layer) {
    return layer.gameObject()->GetComponent<engine::ui::Image>()->raycastTarget();
}
void PaintBy(Flag& flag, const std::string& hex, FlagLayer& layer) {
    ColorButton* button = nullptr;
    for (const engine::Ref<ColorButton>& b : flag.ColorButtons()) {
        if (b->Color().ToHex() == hex) {
            button = b.Get();
        }
    }
    ASSERT_NE(button, nullptr) << hex;
    flag.OnColorButtonClick(button);
    flag.OnClickLayer(&layer);
}

TEST_F(FlagTest, ATemplateHoldsTheCatalogueLayersInPaintOrderAndTheWholePalette) {
    for (const int id : {1, 31, 44}) {
        const CountryRecord& country = *ShippedCatalogue().Find(id);
        SCOPED_TRACE(country.countryName);
        Flag* flag = Play(id);
        ASSERT_EQ(flag->Layers().size(), country.flag.layers.size());
        for (std::size_t i = 0; i < country.flag.layers.size(); ++i) {
            EXPECT_EQ(flag->Layers()[i]->ID(), country.flag.layers[i].id);
            EXPECT_EQ(flag->Layers()[i]->CorrectColor().ToHex(),
                      country.flag.layers[i].color.ToHex());
        }
        EXPECT_EQ(flag->ColorButtons().size(), country.palette.size());
        EXPECT_EQ(flag->Config().ID, id);
        manager->DestroyFlag();
        Step();
    }
}

TEST_F(FlagTest, RestingAndPaintingStates) {
    DataManager::Instance()->gameData().CurrentFlag = kIndonesia;
    manager->SpawnCurrentProgressFlag(0);
    Flag& flag = *manager->CurrentFlag;
    EXPECT_FALSE(flag._colorButtonsPanel->activeSelf());
    EXPECT_FALSE(Tappable(*flag.Layers()[0]));

    flag.HandlePaintState();
    EXPECT_TRUE(flag._colorButtonsPanel->activeSelf());
    EXPECT_TRUE(Tappable(*flag.Layers()[0]));
    EXPECT_EQ(flag.SelectedColor(), Color::clear);

    // A tap before any colour paints nothing and judges nothing.
    Step();
    TapAt(FlagPoint(flag, {0.5f, 0.75f}));
    EXPECT_FALSE(flag.Layers()[0]->IsPainted());
    EXPECT_EQ(Played(Sounds::Paint), 0);

    // Selecting shows one frame; selecting the same button again keeps it.
    ColorButton* red = Button(flag, "E70011");
    ColorButton* white = Button(flag, "FFFFFF");
    for (ColorButton* pressed : {red, white, white}) {
        Tap(*pressed);
        EXPECT_EQ(flag.SelectedColor(), pressed->Color());
        EXPECT_TRUE(pressed->_selectedFrameImage->gameObject()->activeSelf());
        ColorButton* other = pressed == red ? white : red;
        EXPECT_FALSE(other->_selectedFrameImage->gameObject()->activeSelf());
    }
}

TEST_F(FlagTest, AWrongFlagBlanksAfterTwoSecondsWithTheColourStillSelected) {
    Flag& flag = *Play(kIndonesia);
    PaintBy(flag, "FFFFFF", *flag.Layers()[0]);
    EXPECT_TRUE(AnyButtonActive(flag));  // one layer left: still painting
    PaintBy(flag, "FFFFFF", *flag.Layers()[1]);

    // Within the completing tap.
    EXPECT_FALSE(AnyButtonActive(flag));
    EXPECT_FALSE(Tappable(*flag.Layers()[0]));
    RunSeconds(0.5f);
    EXPECT_GT(OutlineAlpha(flag), 0.05f);
    EXPECT_LT(OutlineAlpha(flag), 0.95f);
    EXPECT_EQ(Played(Sounds::Wrong), 0);
    RunSeconds(0.55f);
    EXPECT_EQ(Played(Sounds::Wrong), 1);
    EXPECT_TRUE(Active(flag._fxManager->_loseFX));
    EXPECT_TRUE(flag.Layers()[0]->IsPainted());

    RunSeconds(1);
    EXPECT_FALSE(Active(flag._fxManager->_loseFX));
    EXPECT_FLOAT_EQ(OutlineAlpha(flag), 1);
    EXPECT_TRUE(AnyButtonActive(flag));
    for (const engine::Ref<FlagLayer>& layer : flag.Layers()) {
        EXPECT_FALSE(layer->IsPainted());
        EXPECT_TRUE(Tappable(*layer));
    }
    EXPECT_EQ(flag.SelectedColor(), Color::white);
    EXPECT_TRUE(Button(flag, "FFFFFF")->_selectedFrameImage->gameObject()->activeSelf());
    EXPECT_EQ(Played(Sounds::Correct), 0);

    // Painted right on the second try, it wins.
    PaintBy(flag, "E70011", *flag.Layers()[0]);
    PaintBy(flag, "FFFFFF", *flag.Layers()[1]);
    RunSeconds(1.05f);
    EXPECT_EQ(Played(Sounds::Correct), 1);
}

TEST_F(FlagTest, ARightFlagShowsTheTickAtOneSecondAndFinishesAtThree) {
    Flag& flag = *Play(kIndonesia);
    PaintBy(flag, "E70011", *flag.Layers()[0]);
    PaintBy(flag, "FFFFFF", *flag.Layers()[1]);
    EXPECT_FALSE(AnyButtonActive(flag));
    EXPECT_FALSE(Tappable(*flag.Layers()[1]));

    RunSeconds(0.95f);
    EXPECT_FALSE(Active(flag._fxManager->_winTick));
    RunSeconds(0.1f);
    EXPECT_NEAR(OutlineAlpha(flag), 0, 1e-3f);
    EXPECT_TRUE(Active(flag._fxManager->_winTick));
    EXPECT_TRUE(flag._fxManager->_winFx->isPlaying());
    EXPECT_EQ(Played(Sounds::Correct), 1);
    EXPECT_EQ(Played(Sounds::Win), 0);

    RunSeconds(2);
    EXPECT_FALSE(Active(flag._fxManager->_winTick));
    EXPECT_EQ(Played(Sounds::Win), 1);
    EXPECT_EQ(Played(Sounds::Wrong), 0);
    EXPECT_TRUE(manager->CurrentFlag);  // stays under the completion screen
    EXPECT_TRUE(flag.Layers()[0]->IsPainted());
}

// Hints fill the first layer, in paint order, that is blank or wrong.
TEST_F(FlagTest, AHintPaintsTheFirstBlankOrWrongLayer) {
    const Color blue = Color::FromHex("#000091"), white = Color::white,
                red = Color::FromHex("#e1000f");
    const struct {
        const char* name;
        std::vector<Color> before;  // clear: left blank
        int hinted;                 // 0: none
        bool wins;
    } cases[] = {
        {"blank flag", {Color::clear, Color::clear, Color::clear}, 1, false},
        {"first two right, third wrong", {blue, white, blue}, 3, true},
        {"first wrong, second blank", {red, Color::clear, red}, 1, false},
        {"all right but the middle blank", {blue, Color::clear, red}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Flag& flag = *Play(kFrance);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            flag.Layers()[i]->Paint(c.before[i]);
        }
        const Color selected = flag.SelectedColor();
        const int correctSounds = Played(Sounds::Correct);
        flag.HandleUseHint();
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            const bool hinted = static_cast<int>(i) + 1 == c.hinted;
            EXPECT_EQ(flag.Layers()[i]->currentColor(),
                      hinted ? flag.Layers()[i]->CorrectColor() : c.before[i])
                << "layer " << i + 1;
        }
        EXPECT_EQ(flag.SelectedColor(), selected);
        RunSeconds(1.05f);
        EXPECT_EQ(Played(Sounds::Correct) - correctSounds, c.wins ? 1 : 0);
        manager->DestroyFlag();
        RunSeconds(2.5f);
    }
}

TEST_F(FlagTest, TheShuffleMovesButtonsAmongTheirSiblings) {
    Flag& flag = *Play(kFrance);
    const auto order = [&] {
        std::string names;
        for (engine::Transform* child : flag._colorButtonsPanel->transform()->children()) {
            names += child->GetName() + ",";
        }
        return names;
    };
    std::set<std::string> seen;
    for (int i = 0; i < 5000 && seen.size() < 120; ++i) {
        flag.ShuffleColorButtons();
        seen.insert(order());
    }
    EXPECT_EQ(seen.size(), 120u);  // every order of five buttons comes up
    EXPECT_EQ(flag._colorButtonsPanel->transform()->childCount(), 5);

    // A palette of one button stays as it is.
    engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
    engine::GameObject* only = engine::GameObject::CreateUI("Only", panel->transform());
    auto* button = only->AddComponent<ColorButton>();
    flag._colorButtons = {button};
    flag.ShuffleColorButtons();
    EXPECT_EQ(only->transform()->GetSiblingIndex(), 0);
}

using FlagManagerTest = PaintingWorld;

TEST_F(FlagManagerTest, AnExistingFlagStaysWhateverTheCurrentLevelSays) {
    Flag* first = Play(kIndonesia);
    DataManager::Instance()->gameData().CurrentFlag = kFrance;
    manager->SpawnCurrentProgressFlag(0);
    EXPECT_EQ(manager->CurrentFlag.Get(), first);
    EXPECT_EQ(manager->CurrentFlag->Config().ID, kIndonesia);
}

// Past the last country the current level names none: a random one is painted, and that one is
// recorded, never an ID the catalogue lacks.
TEST_F(FlagManagerTest, TheCountryPaintedIsTheOneRecorded) {
    const int missing = static_cast<int>(ShippedCatalogue().countries.size()) + 1;
    DataManager::Instance()->gameData().CurrentFlag = missing;
    manager->SpawnCurrentProgressFlag(0);
    ASSERT_TRUE(manager->CurrentFlag);
    const int painted = manager->CurrentFlag->Config().ID;
    EXPECT_NE(ShippedCatalogue().Find(painted), nullptr);
    engine::GameObject* flagObject = manager->CurrentFlag->gameObject();

    manager->OnFlagPaintComplete();
    EXPECT_FALSE(manager->CurrentFlag);
    EXPECT_TRUE(flagObject->IsDestroyed());
    EXPECT_EQ(DataManager::Instance()->gameData().Levels, std::vector<int>{painted});
    const std::string stored = engine::Prefs::GetString(DataManager::DATA_KEY);
    EXPECT_NE(stored.find("\"Levels\":[" + std::to_string(painted) + "]"), std::string::npos)
        << stored;
}

}  // namespace
}  // namespace game::test
