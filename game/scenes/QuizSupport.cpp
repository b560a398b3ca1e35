/*
 * Drives a real Gameplay scene to one of the quiz's screens for timing, and picks answer buttons
 * out of a running quiz. Both benchmarks start with OpenTab, let the screen settle for a number of
 * frames and return a closure that runs one more; when a tab, view or button is not found they
 * return an empty function, which must be tested before it is called. QuizAnswerButton loads
 * nothing and only reads the screens that are already up.
 */
#include "game/scenes/QuizSupport.h"

#include "engine/app/GameHost.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/quiz/FlagPuzzleView.h"
#include "game/quiz/MinigameView.h"
#include "game/ui/NavigationBar.h"

namespace game {

namespace {

// Gameplay as a returning player finds it, on the tab named `tab`.
bool OpenTab(engine::GameHost& host, const GameSettings& settings, std::string_view tab) {
    RegisterGameScenes(settings);
    engine::SceneManager::LoadScene(kGameplayScene);
    host.RunFrames(2);
    DataManager::Instance()->Init();
    OpenReturningHome();
    host.RunFrames(2);
    engine::GameObject* found = engine::ScenarioRunner::FindPath(tab);
    NavigationBar* bar = found ? found->GetComponent<NavigationBar>() : nullptr;
    if (bar == nullptr) {
        return false;
    }
    bar->Select();
    host.RunFrames(2);
    return true;
}

}  // namespace

std::function<void()> StartMenuBench(engine::GameHost& host, const GameSettings& settings) {
    if (!OpenTab(host, settings, "TabMinigame")) {
        return {};
    }
    host.RunFrames(60);  // grown in, breathing
    return [&host] { host.RunFrame(); };
}

std::function<void()> StartQuizBench(engine::GameHost& host, const GameSettings& settings) {
    if (!OpenTab(host, settings, "TabMinigame")) {
        return {};
    }
    FlagPuzzleView* quiz = UIManager::Instance()->GetView<FlagPuzzleView>();
    MinigameView* menu = UIManager::Instance()->GetView<MinigameView>();
    if (quiz == nullptr || menu == nullptr || !menu->btnFlagPuzzle) {
        return {};
    }
    // Enters the quiz through the menu button's own listeners, as a tap does, so the timing covers
    // the state that a player reaches.
    menu->btnFlagPuzzle->onClick.Invoke();
    // A long countdown, so that the benchmark's frames all fall inside one question.
    quiz->timeSliding = 600;
    host.RunFrames(200);  // answers faded in, the bar running
    return [&host] { host.RunFrame(); };
}

engine::GameObject* QuizAnswerButton(bool right) {
    UIManager* screens = UIManager::Instance();
    FlagPuzzleView* quiz = screens ? screens->GetView<FlagPuzzleView>() : nullptr;
    if (quiz == nullptr || !quiz->isShowing()) {
        return nullptr;
    }
    // The first match in slot order wins. The right answer matches on its flag alone, while a
    // wrong one is passed over if its name label is inactive: with slots wrong (name hidden),
    // wrong, right, asking for false gives the second.
    for (const auto& item : quiz->answerItemList) {
        if (item && item->isRightAnswer == right &&
            (right || !item->nameCountry || item->nameCountry->gameObject()->activeSelf())) {
            return item->gameObject();
        }
    }
    return nullptr;
}

}  // namespace game
