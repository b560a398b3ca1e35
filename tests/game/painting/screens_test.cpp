#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/UIManager.h"
#include "game/map/MapManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/GameplayView.h"
#include "game/painting/HomeView.h"
#include "support/PaintingWorld.h"

namespace game::test {
namespace {

constexpr int kFrance = 44;

// The three screens in a registry, with the fields the screens fill in; no ad managers, so every
// interstitial chance moves on at once.
class ScreensTest : public PaintingWorld {
protected:
    ScreensTest() {
        // Inactive while it is wired, as a scene's layout is: the buttons are listened to once
        // the views are enabled.
        engine::GameObject* canvas = engine::GameObject::CreateUI("Screens");
        canvas->SetActive(false);
        canvas->AddComponent<engine::ui::Canvas>();
        home = AddView<HomeView>(canvas);
        home->hintAmountText = AddText(home, "hintAmountText");
        gameplay = AddView<GameplayView>(canvas);
        gameplay->_hintButton = AddButton(gameplay, "_hintButton");
        gameplay->_homeButton = AddButton(gameplay, "_homeButton");
        gameplay->_hintCountTMP = AddText(gameplay, "_hintCountTMP");
        gameplay->_countryNameTMP = AddText(gameplay, "_countryNameTMP");
        gameplay->_adsIconImage =
            AddObject(gameplay, "_adsIconImage")->AddComponent<engine::ui::Image>();
        gameplay->_loading = AddObject(gameplay, "_loading");
        complete = AddView<CompleteView>(canvas);
        complete->_nextButton = AddButton(complete, "_nextButton");
        complete->_countryNameTMP = AddText(complete, "_countryNameTMP");
        complete->_capitalNameTMP = AddText(complete, "_capitalNameTMP");

        auto* registry = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        registry->_views = {home, gameplay, complete};
        canvas->SetActive(true);
        Step();
        MapManager::IsMoving() = false;
    }

    template <class View>
    View* AddView(engine::GameObject* canvas) {
        engine::GameObject* object =
            engine::GameObject::CreateUI(ShortTypeName<View>(), canvas->transform());
        object->AddComponent<engine::ui::Canvas>();
        object->AddComponent<engine::ui::CanvasGroup>();
        return object->AddComponent<View>();
    }
    static engine::GameObject* AddObject(UIView* view, const std::string& name) {
        return engine::GameObject::CreateUI(name, view->transform());
    }
    static engine::ui::Text* AddText(UIView* view, const std::string& name) {
        return AddObject(view, name)->AddComponent<engine::ui::Text>();
    }
    static engine::ui::Button* AddButton(UIView* view, const std::string& name) {
        return AddObject(view, name)->AddComponent<engine::ui::Button>();
    }

    GameData& Game() { return DataManager::Instance()->gameData(); }
    // Opens the painting screen on country `id`.
    Flag& Paint(int id) {
        Game().CurrentFlag = id;
        gameplay->Show();
        Step();
        EXPECT_TRUE(StepUntilFlag());
        return *manager->CurrentFlag;
    }

    HomeView* home = nullptr;
    GameplayView* gameplay = nullptr;
    CompleteView* complete = nullptr;
};

TEST_F(ScreensTest, AFirstRunSkipsTheHomeScreenAndPaintsLevelOne) {
    home->Show();
    Step();
    StepUntilFlag();
    EXPECT_FALSE(home->isShowing());
    EXPECT_TRUE(gameplay->isShowing());
    EXPECT_TRUE(GameplayView::IsShowing());
    ASSERT_TRUE(manager->CurrentFlag);
    EXPECT_EQ(manager->CurrentFlag->Config().ID, 1);
    EXPECT_EQ(gameplay->_countryNameTMP->text(), "Indonesia");
}

// Play on a level whose pictures were not drawn ahead: the screen waits with a spinner, no hint
// to spend, while a worker draws them, and the level comes without rasterising anything in a
// frame. Leaving meanwhile drops it: no level turns up later on a hidden screen.
TEST_F(ScreensTest, ALevelNotDrawnAheadComesAfterASpinnerUnlessLeftMeanwhile) {
    engine::LogCapture log;
    Game().CurrentFlag = kFrance;
    gameplay->Show();
    EXPECT_FALSE(manager->CurrentFlag);
    EXPECT_TRUE(gameplay->_loading->activeSelf());
    EXPECT_FALSE(gameplay->_hintButton->gameObject()->activeSelf());
    EXPECT_EQ(gameplay->_countryNameTMP->text(), "France");
    ASSERT_TRUE(StepUntilFlag());
    EXPECT_FALSE(gameplay->_loading->activeSelf());
    EXPECT_TRUE(gameplay->_hintButton->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("level 44 (France) spawned with every picture drawn ahead"));

    manager->DestroyFlag();
    gameplay->Hide();
    Step();
    Game().CurrentFlag = kFrance + 1;
    gameplay->Show();
    gameplay->Hide();
    Step(10);
    EXPECT_FALSE(manager->CurrentFlag);
    EXPECT_FALSE(gameplay->_loading->activeSelf());
}

TEST_F(ScreensTest, TheHintButtonShowsTheCountOrTheAdMarkAndSpendsOneHint) {
    struct Case {
        int hints;
        bool countShown;
        int hintsAfterPress;
        bool layerPainted;  // without an ad network a rewarded video never pays
    };
    for (const Case& c : {Case{0, false, 0, false}, Case{3, true, 2, true}}) {
        SCOPED_TRACE(c.hints);
        Game().Hints = c.hints;
        Flag& flag = Paint(kFrance);
        EXPECT_EQ(gameplay->_hintCountTMP->gameObject()->activeSelf(), c.countShown);
        EXPECT_EQ(gameplay->_adsIconImage->gameObject()->activeSelf(), !c.countShown);
        if (c.countShown) {
            EXPECT_EQ(gameplay->_hintCountTMP->text(), std::to_string(c.hints));
        }

        gameplay->_hintButton->onClick.Invoke();
        EXPECT_EQ(Game().Hints, c.hintsAfterPress);
        EXPECT_EQ(flag.Layers().front()->IsPaintedCorrectColor(), c.layerPainted);
        gameplay->_homeButton->onClick.Invoke();
        Step();
    }
}

TEST_F(ScreensTest, HomeFromThePaintingScreenDropsTheLevelUnrecorded) {
    Game().Levels = {1};
    Paint(kFrance);
    gameplay->_homeButton->onClick.Invoke();
    Step();
    EXPECT_FALSE(manager->CurrentFlag);
    EXPECT_FALSE(gameplay->isShowing());
    EXPECT_TRUE(home->isShowing());
    EXPECT_EQ(Game().Levels, std::vector<int>{1});
}

TEST_F(ScreensTest, NextRecordsTheLevelAndTheHomeScreenOffersTheFollowingOne) {
    Game().Levels = {1, 2, 3, 4, 5, 6};
    Paint(7);
    complete->Show();
    EXPECT_EQ(complete->_countryNameTMP->text(), manager->CurrentFlag->Config().CountryName);
    EXPECT_EQ(complete->_capitalNameTMP->text(), manager->CurrentFlag->Config().Capital);

    complete->_nextButton->onClick.Invoke();
    Step();
    EXPECT_FALSE(complete->isShowing());
    EXPECT_TRUE(home->isShowing());
    EXPECT_FALSE(manager->CurrentFlag);
    EXPECT_NE(std::find(Game().Levels.begin(), Game().Levels.end(), 7), Game().Levels.end());
    EXPECT_EQ(Game().CurrentFlag, 8);
}

// The game dies on the completion screen (a crash, a power cut), before Next: the next start
// records the level won all the same. Next itself is as before, and leaves nothing pending.
TEST_F(ScreensTest, ALevelWonSurvivesACrashOnTheCompletionScreen) {
    Game().Levels = {1, 2, 3, 4, 5, 6};
    DataManager::Instance()->Save();
    Paint(7);
    complete->Show();
    Step();
    // What a new start reads is the store as the end of that frame left it on disk.
    DataManager::Instance()->Init();
    EXPECT_EQ(Game().Levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Game().GetNextLevel(), 8);
}

TEST_F(ScreensTest, NextLeavesNothingPendingForTheNextStart) {
    Game().Levels = {1, 2, 3, 4, 5, 6};
    Paint(7);
    complete->Show();
    complete->_nextButton->onClick.Invoke();
    Step();
    EXPECT_EQ(Game().Levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    DataManager::Instance()->Init();
    EXPECT_EQ(Game().Levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "recorded once";
}

TEST_F(ScreensTest, StartIsIgnoredWithNoCountryPickedOrWhileTheMapMoves) {
    Game().Levels = {1};
    home->Show();
    Step();
    struct Case {
        const char* name;
        int currentFlag;
        bool mapMoving;
        bool starts;
    };
    for (const Case& c : {Case{"no country", -1, false, false}, Case{"map moving", 2, true, false},
                          Case{"ready", 2, false, true}}) {
        SCOPED_TRACE(c.name);
        Game().CurrentFlag = c.currentFlag;
        MapManager::IsMoving() = c.mapMoving;
        const int clicks = Played(Sounds::Click);
        home->OnStartButtonClick();
        EXPECT_EQ(gameplay->isShowing(), c.starts);
        EXPECT_EQ(home->isShowing(), !c.starts);
        EXPECT_EQ(Played(Sounds::Click) - clicks, c.starts ? 1 : 0);
    }
}

}  // namespace
}  // namespace game::test
