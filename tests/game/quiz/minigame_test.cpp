// The mini-game menu: the buttons grow in and breathe, hiding stops them, and the two entries
// open the quiz or the merge game unless the painting screen is up.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/UIManager.h"
#include "game/painting/GameplayView.h"
#include "game/quiz/FlagPuzzleView.h"
#include "game/quiz/MinigameView.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

class Minigame : public GameWorld {
protected:
    Minigame() {
        engine::SceneManager::Register("Merge", [this] { ++mergeLoads; });
        engine::GameObject* canvas = engine::GameObject::CreateUI("Screens");
        canvas->SetActive(false);
        canvas->AddComponent<engine::ui::Canvas>();
        menu = AddView<MinigameView>(canvas);
        menu->btnFlagPuzzle = AddButton(menu, "btnFlagPuzzle");
        menu->btnFlagMerge = AddButton(menu, "btnFlagMerge");
        quiz = AddView<FlagPuzzleView>(canvas);
        auto* registry = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        registry->_views = {menu, quiz};
        canvas->SetActive(true);
        Step();
    }

    template <class View>
    static View* AddView(engine::GameObject* canvas) {
        engine::GameObject* object =
            engine::GameObject::CreateUI(ShortTypeName<View>(), canvas->transform());
        object->AddComponent<engine::ui::Canvas>()->SetOverrideSorting(true);
        object->AddComponent<engine::ui::CanvasGroup>();
        return object->AddComponent<View>();
    }
    static engine::ui::Button* AddButton(UIView* view, const std::string& name) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, view->transform());
        object->rectTransform()->SetSizeDelta({200, 100});
        return object->AddComponent<engine::ui::Button>();
    }
    float QuizScale() const { return menu->btnFlagPuzzle->transform()->localScale().x; }
    float MergeScale() const { return menu->btnFlagMerge->transform()->localScale().x; }

    MinigameView* menu = nullptr;
    FlagPuzzleView* quiz = nullptr;
    int mergeLoads = 0;
};

TEST_F(Minigame, ButtonsGrowInThenBreatheTheMergeOneAtOnceTheQuizOneASecondLater) {
    menu->Show();
    EXPECT_FLOAT_EQ(QuizScale(), MinigameView::kEntryScale);
    EXPECT_FLOAT_EQ(MergeScale(), MinigameView::kEntryScale);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(QuizScale(), 1);
    EXPECT_NEAR(MergeScale(), 1, 0.01f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(QuizScale(), 1);
    EXPECT_LT(MergeScale(), 1);
    EXPECT_GE(MergeScale(), MinigameView::kBreathScale);
    RunSeconds(1.0f);
    EXPECT_LT(QuizScale(), 1);
    // Breathing there and back, forever.
    RunSeconds(1.0f);
    EXPECT_GT(MergeScale(), MinigameView::kBreathScale);
}

TEST_F(Minigame, HidingStopsTheAnimationsAndTheNextShowStartsOver) {
    for (const float hideAfter : {0.1f, 2.0f}) {  // during the entry, during the breathing
        SCOPED_TRACE(hideAfter);
        menu->Show();
        RunSeconds(hideAfter);
        menu->Hide();
        const float quiz = QuizScale();
        const float merge = MergeScale();
        RunSeconds(0.7f);
        EXPECT_FLOAT_EQ(QuizScale(), quiz);
        EXPECT_FLOAT_EQ(MergeScale(), merge);
        menu->Show();
        EXPECT_FLOAT_EQ(QuizScale(), MinigameView::kEntryScale);
        menu->Hide();
    }
}

TEST_F(Minigame, TheQuizEntryOpensTheQuizAndTheMergeEntryTheMergeScene) {
    menu->Show();
    menu->btnFlagPuzzle->onClick.Invoke();
    EXPECT_TRUE(quiz->isShowing());
    EXPECT_FALSE(menu->isShowing());

    menu->btnFlagMerge->onClick.Invoke();
    Step();
    EXPECT_EQ(mergeLoads, 1);
}

TEST_F(Minigame, BothEntriesAreIgnoredWhileThePaintingScreenIsUp) {
    menu->Show();
    GameplayView::IsShowing() = true;
    menu->btnFlagPuzzle->onClick.Invoke();
    menu->btnFlagMerge->onClick.Invoke();
    Step();
    EXPECT_FALSE(quiz->isShowing());
    EXPECT_TRUE(menu->isShowing());
    EXPECT_EQ(mergeLoads, 0);
    EXPECT_TRUE(vibration->calls.empty());
}

}  // namespace
}  // namespace game::test
