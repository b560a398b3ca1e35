// The no-internet screen in the Gameplay scene: it follows the device's network report within a
// frame, lies above every other screen, and its button only logs on this platform.

#include <gtest/gtest.h>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/ui/NoInternetView.h"
#include "game/ui/RateManager.h"
#include "game/ui/SettingsView.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Reachability;

// Each test starts from the loaded Gameplay scene with the home screen already opened, so the
// no-internet screen has something to cover when it comes up.
class NoInternet : public GameWorld {
protected:
    NoInternet() {
        RegisterGameScenes(FastSettings());
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
        DataManager::Instance()->Init();
        OpenReturningHome();
        Step();
    }
    // Looks the view up on each call and dereferences it unchecked, so it may be used only once
    // the scene holds one.
    static NoInternetView& View() { return *UIManager::Instance()->GetView<NoInternetView>(); }
};

TEST_F(NoInternet, ComesUpAndGoesAwayWithinAFrameOfTheNetworkReport) {
    EXPECT_FALSE(View().isShowing());
    Reachability::SetOverride(false);
    Step();
    EXPECT_TRUE(View().isShowing());
    // No new report arrives during these frames, so the screen has to stay up from the network
    // state alone and not from a timed display.
    Step(30);
    EXPECT_TRUE(View().isShowing()) << "it stays while the device is offline";
    Reachability::SetOverride(true);
    Step();
    EXPECT_FALSE(View().isShowing());
}

TEST_F(NoInternet, CoversEveryOtherScreenAndItsButtonOnlyLogs) {
    for (const engine::Ref<UIView>& view : UIManager::Instance()->_views) {
        // The view is left out of its own comparison because the order must be strictly lower: a
        // tie with another screen would fail.
        if (view.Get() != &View()) {
            EXPECT_LT(view->canvas()->sortingOrder(), View().canvas()->sortingOrder())
                << view->Key();
        }
    }
    const auto* ratePrompt =
        UIManager::Instance()->rateManager->gameObject()->GetComponent<engine::ui::Canvas>();
    EXPECT_LT(ratePrompt->sortingOrder(), View().canvas()->sortingOrder()) << "the rate prompt";
    // Settings is opened first, so the tap below has to reach the button with another screen
    // already up.
    UIManager::Instance()->GetView<SettingsView>()->Show();
    Reachability::SetOverride(false);
    Step();
    // Capturing starts once the screen is up, so the message checked for has to be logged from the
    // tap onwards.
    engine::LogCapture log;
    Tap(*engine::ScenarioRunner::FindPath("NoInternetView/_okButton"));
    EXPECT_TRUE(log.Contains("the Wi-Fi settings cannot be opened"));
    Step(5);
    EXPECT_TRUE(View().isShowing()) << "the press does not hide the screen";
}

}  // namespace
}  // namespace game::test
