#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/painting/TutorialFlag.h"
#include "support/PaintingWorld.h"

namespace game::test {
namespace {

constexpr int kIndonesia = 1;  // the first level: red over white
constexpr int kFrance = 44;

class TutorialTest : public PaintingWorld {
protected:
    TutorialTest() { DataManager::Instance()->gameData().IsCompleteTutorial = false; }

    FirstTutorialController& Guide(Flag& flag) {
        auto* tutorial = dynamic_cast<TutorialFlag&>(flag)._firstTutorial.Get();
        EXPECT_NE(tutorial, nullptr);
        return *tutorial;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& hand) {
        return hand->activeInHierarchy();
    }
    static bool Usable(const engine::Ref<ColorButton>& button) {
        return button->Button()->interactable();
    }
    void TapLayer(Flag& flag, int id) { TapAt(FlagPoint(flag, {0.5f, id == 1 ? 0.75f : 0.25f})); }
};

TEST_F(TutorialTest, AFirstRunIsLedThroughFourTapsAndSavesTheTutorialAsDone) {
    Flag& flag = *Play(kIndonesia);
    FirstTutorialController& guide = Guide(flag);
    std::string order;
    for (engine::Transform* child : flag._colorButtonsPanel->transform()->children()) {
        order += child->GetName() + " ";
    }
    EXPECT_EQ(order, "#e70011 #ffffff ");  // template order: no shuffle
    EXPECT_FALSE(Usable(guide._redColorButton));
    EXPECT_FALSE(Shown(guide._redColorButtonTutorHand));

    RunSeconds(FirstTutorialController::kStartDelay);
    EXPECT_TRUE(Usable(guide._redColorButton));
    EXPECT_TRUE(Shown(guide._redColorButtonTutorHand));
    // The button that waits is dimmed in its own colour: an opaque grey tint, nothing of the
    // background mixed in.
    const engine::Color waiting = guide._whiteColorButton->Button()->targetGraphic()->tint();
    EXPECT_EQ(waiting.a, 1);
    EXPECT_LT(waiting.r, 0.9f);
    EXPECT_TRUE(waiting.r == waiting.g && waiting.g == waiting.b);
    // Neither the white button nor a layer reacts before its step.
    Tap(*guide._whiteColorButton);
    TapLayer(flag, 1);
    EXPECT_EQ(flag.SelectedColor(), engine::Color::clear);
    EXPECT_FALSE(guide._redLayer->IsPainted());

    Tap(*guide._redColorButton);
    EXPECT_EQ(flag.SelectedColor().ToHex(), "E70011");
    EXPECT_FALSE(Shown(guide._redColorButtonTutorHand));
    EXPECT_FALSE(Usable(guide._redColorButton));
    EXPECT_TRUE(Shown(guide._redLayerTutorHand));
    TapLayer(flag, 2);  // the white layer is not usable yet
    EXPECT_FALSE(guide._whiteLayer->IsPainted());
    TapLayer(flag, 1);
    EXPECT_TRUE(guide._redLayer->IsPainted());
    EXPECT_FALSE(Shown(guide._redLayerTutorHand));
    EXPECT_TRUE(Shown(guide._whiteColorButtonTutorHand));

    Tap(*guide._whiteColorButton);
    EXPECT_TRUE(Shown(guide._whiteLayerTutorHand));
    EXPECT_FALSE(DataManager::Instance()->gameData().IsCompleteTutorial);
    TapLayer(flag, 2);
    EXPECT_FALSE(Shown(guide._whiteLayerTutorHand));
    EXPECT_TRUE(DataManager::Instance()->gameData().IsCompleteTutorial);
    EXPECT_NE(engine::Prefs::GetString(DataManager::DATA_KEY).find("\"IsCompleteTutorial\":true"),
              std::string::npos);
    RunSeconds(1.05f);
    EXPECT_EQ(Played(Sounds::Correct), 1);  // the flag was won in the same tap
}

TEST_F(TutorialTest, QuittingHalfWayPlaysTheTutorialAgainFromItsStart) {
    Flag* flag = Play(kIndonesia);
    RunSeconds(FirstTutorialController::kStartDelay);
    Tap(*Guide(*flag)._redColorButton);
    EXPECT_TRUE(Shown(Guide(*flag)._redLayerTutorHand));
    manager->DestroyFlag();
    Step();

    flag = Play(kIndonesia);
    FirstTutorialController& guide = Guide(*flag);
    EXPECT_FALSE(DataManager::Instance()->gameData().IsCompleteTutorial);
    EXPECT_FALSE(Shown(guide._redLayerTutorHand));
    RunSeconds(FirstTutorialController::kStartDelay);
    EXPECT_TRUE(Shown(guide._redColorButtonTutorHand));
    EXPECT_FALSE(Usable(guide._whiteColorButton));
}

TEST_F(TutorialTest, OnceDoneTheFirstLevelIsPlayedUnguidedInTemplateOrder) {
    DataManager::Instance()->gameData().IsCompleteTutorial = true;
    Flag& flag = *Play(kIndonesia);
    FirstTutorialController& guide = Guide(flag);
    RunSeconds(1);
    EXPECT_FALSE(Shown(guide._redColorButtonTutorHand));
    EXPECT_EQ(flag._colorButtonsPanel->transform()->GetChild(0)->GetName(), "#e70011");
    Tap(*guide._whiteColorButton);
    TapLayer(flag, 1);
    EXPECT_TRUE(guide._redLayer->IsPainted());
}

TEST_F(TutorialTest, TheIdleHandShowsAfterFiveQuietSecondsOnTheFirstButtonOnScreen) {
    Flag& flag = *Play(kFrance);
    NormalTutorialController& idle = *flag._tutorial;
    ASSERT_TRUE(idle._tutorialHand);
    EXPECT_EQ(idle._tutorialHand->transform()->parent(),
              flag._colorButtonsPanel->transform()->GetChild(0));

    RunSeconds(4.9f);
    EXPECT_FALSE(Shown(idle._tutorialHand));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(idle._tutorialHand));

    // A tap on a layer is activity even when it paints nothing; a hint is not.
    TapAt(FlagPoint(flag, {0.5f, 0.5f}));
    EXPECT_FALSE(Shown(idle._tutorialHand));
    RunSeconds(3);
    flag.HandleUseHint();
    RunSeconds(2.1f);
    EXPECT_TRUE(Shown(idle._tutorialHand));
    Tap(*flag.ColorButtons()[0]);
    EXPECT_FALSE(Shown(idle._tutorialHand));
}

}  // namespace
}  // namespace game::test
