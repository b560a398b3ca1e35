/*
 * Brings the host's world to the mini-game menu and returns a closure that advances it by one
 * frame, which keeps the cost of loading and settling out of the measured work. The result is an
 * empty function when the tab is not found, so test it before calling.
 */
#include "game/scenes/QuizBench.h"

#include "engine/app/GameHost.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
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
    // The closure holds the host by reference, so the host must outlive it.
    return [&host] { host.RunFrame(); };
}

}  // namespace game
