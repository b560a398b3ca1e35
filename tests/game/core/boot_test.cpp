// The boot: the loading time, the loading screen, the consent gate and its bound, the switches
// applied from the saved state, the lifetime of the loaded state, and the delayed banner reload.

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/SecondNetworkAdsManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/InitController.h"
#include "game/core/InitView.h"
#include "game/core/Sounds.h"
#include "game/services/RemoteConfigControl.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::GameObject;

class Boot : public GameWorld {
protected:
    // Boots with the remote loading time set as the start scene starts.
    void BootWithLoadingTime(int timeLoadStartApp, const GameSettings& settings = FastSettings()) {
        GameWorld::Boot(settings);
        RemoteConfigControl::instance()->time_load_startapp = timeLoadStartApp;
        Step();
    }
    // A clean slate for another boot in the same test: an empty scene, and nothing kept alive.
    void EndRun() {
        engine::SceneManager::LoadScene(kMergeScene);
        for (GameObject* kept : engine::SceneManager::keepAliveScene()->GetRootGameObjects()) {
            engine::Object::Destroy(kept);
        }
        Step();
    }
    static InitController* Controller() { return engine::FindObjectOfType<InitController>(); }
};

TEST_F(Boot, LoadingTimeIsTheRemoteValueOrSixBelowOne) {
    const std::pair<int, float> cases[] = {{0, 6}, {-2, 6}, {1, 1}, {10, 10}};
    for (const auto& [remote, expected] : cases) {
        BootWithLoadingTime(remote);
        EXPECT_FLOAT_EQ(Controller()->initTime(), expected) << remote;
        EndRun();
    }
}

TEST_F(Boot, BarAndPercentageAreFullExactlyAfterTheLoadingTimeAndTheStartDelay) {
    GameObject* object = GameObject::CreateUI("InitView");
    object->AddComponent<engine::ui::Canvas>();
    object->AddComponent<engine::ui::CanvasGroup>();
    auto* view = object->AddComponent<InitView>();
    view->_loadingBarImage =
        GameObject::CreateUI("Bar", object->transform())->AddComponent<engine::ui::Image>();
    view->_loadingTMP =
        GameObject::CreateUI("Text", object->transform())->AddComponent<engine::ui::Text>();
    EXPECT_TRUE(view->canvas()->enabled()) << "the loading screen shows from the first frame";

    view->Show(6);
    RunSeconds(6.3f - 2 * kFrame);
    EXPECT_LT(view->_loadingBarImage->fillAmount(), 1);
    EXPECT_NE(view->_loadingTMP->text(), "Starting…");
    Step(3);
    EXPECT_FLOAT_EQ(view->_loadingBarImage->fillAmount(), 1);
    // Full, the bar waits for the game to start: the text says so.
    EXPECT_EQ(view->_loadingTMP->text(), "Starting…");
}

// When Gameplay appears, counted from the boot: with a loading time of 1 s the scene load starts
// after 3.5 s, is ready half a second later, and the scene shows 3 s after the app-open step —
// or, when consent never finishes, once the wait for it has run out.
TEST_F(Boot, GameplayWaitsForConsentOnlyForABoundedTime) {
    struct Case {
        const char* name;
        float fetchSeconds;
        bool online;
        bool grant;
        float earliest, latest;  // seconds since the boot
        bool adsStarted;
    };
    const Case cases[] = {
        {"consent before the scene is loaded", 0.1f, true, true, 7.0f, 7.5f, true},
        {"consent while the scene waits for it", 5.0f, true, true, 8.1f, 8.6f, true},
        {"no network", 0.1f, false, true, 7.0f, 7.5f, false},
        {"consent refused", 0.1f, true, false, 7.0f, 7.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings settings = FastSettings();
        settings.remote.fetchSeconds = c.fetchSeconds;
        settings.remote.online = c.online;
        settings.consent.grant = c.grant;
        engine::LogCapture log;
        const float bootedAt = engine::Time::realtimeSinceStartup();
        BootWithLoadingTime(1, settings);

        const float shownAt = RunUntilScene(kGameplayScene, 12) - bootedAt;
        EXPECT_GE(shownAt, c.earliest);
        EXPECT_LE(shownAt, c.latest);
        EXPECT_EQ(AdsManager::instance()->networkStarted(), c.adsStarted);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "without ads"), !c.adsStarted);
        EXPECT_FALSE(AppOpenAdManager::instance()->isStart);

        EndRun();
    }
}

TEST_F(Boot, SavedSwitchesAreAppliedAndTheLoadedStateOutlivesTheStartScene) {
    engine::Prefs::SetString(
        "GAME_DATA", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrationOn":false,"Hints":4})");
    BootWithLoadingTime(1);
    RunSeconds(1);
    const engine::AudioManager& audio = *engine::AudioManager::Current();
    EXPECT_FALSE(audio.muteSfx());
    EXPECT_TRUE(audio.muteMusic());
    EXPECT_EQ(audio.currentMusic(), static_cast<int>(Music::BGM));
    EXPECT_FALSE(VibrationManager::isVibrateOn());

    DataManager* booted = DataManager::Instance();
    ASSERT_GT(RunUntilScene(kGameplayScene, 10), 0);
    Step();
    EXPECT_EQ(DataManager::Instance(), booted);
    EXPECT_EQ(DataManager::Instance()->GetHint(), 4);
    EXPECT_NE(ConfigManager::Instance()->GetConfig<CountryConfigCollection>(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameObject(), booted->gameObject());
}

TEST_F(Boot, FirstRunBootsWithEverySwitchOn) {
    engine::AudioManager::Current()->SetMuteSfx(true);
    VibrationManager::isVibrateOn() = false;
    BootWithLoadingTime(1);
    RunSeconds(1);
    EXPECT_FALSE(engine::AudioManager::Current()->muteSfx());
    EXPECT_FALSE(engine::AudioManager::Current()->muteMusic());
    EXPECT_TRUE(VibrationManager::isVibrateOn());
}

class BannerReload : public GameWorld {
protected:
    BannerReload() {
        banner =
            GameObject::Create("SecondNetworkAdsManager")->AddComponent<SecondNetworkAdsManager>();
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    SecondNetworkAdsManager* banner;
    GameManager* manager;
};

TEST_F(BannerReload, ASecondRequestWithinFiveSecondsGivesOneReloadFiveSecondsAfterIt) {
    manager->SetShowCollapWithDelay(true);
    RunSeconds(3);
    manager->SetShowCollapWithDelay(true);
    RunSeconds(4.9f);
    EXPECT_EQ(banner->bannerRequests(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(banner->bannerRequests(), 1);
    RunSeconds(10);
    EXPECT_EQ(banner->bannerRequests(), 1);
}

TEST_F(BannerReload, CancellingWithinFiveSecondsGivesNone) {
    manager->SetShowCollapWithDelay(true);
    RunSeconds(4);
    manager->SetShowCollapWithDelay(false);
    RunSeconds(5);
    EXPECT_EQ(banner->bannerRequests(), 0);
}

}  // namespace
}  // namespace game::test
