#include "game/core/GameManager.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/AsyncHelper.h"
#include "game/core/VibrationManager.h"

namespace game {

void GameManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
}

engine::Task<> GameManager::LoadScene(std::string_view sceneName) {
    co_await engine::NextFrame();
    engine::AsyncOperation* load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (load == nullptr) {
        co_return;
    }
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f) {
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    co_await AsyncHelper::Delay(_loadingDelayTime);

    const float giveUpAt = engine::Time::realtimeSinceStartup() + kConsentWaitLimit;
    const auto consented = [this] { return consentDone && consentDone(); };
    co_await engine::WaitUntil(
        [&] { return consented() || engine::Time::realtimeSinceStartup() >= giveUpAt; });
    FinishLoad(load, consented());
    co_await engine::NextFrame();
}

void GameManager::FinishLoad(engine::AsyncOperation* load, bool consented) {
    if (!consented) {
        engine::Log::Warn("consent did not finish within {} s; the game starts without ads",
                          kConsentWaitLimit);
        Activate(load);
        return;
    }
    const auto onDone = [self = engine::Ref<GameManager>(this), load] {
        if (self) {
            self->ShowSceneAfter(kShowSceneDelay, [self, load] {
                if (self) {
                    self->Activate(load);
                }
            });
        }
    };
    if (const SceneLoadAds& ads = SceneLoadAds::Current(); ads.showAppOpenAd) {
        ads.showAppOpenAd(onDone);
    } else {
        onDone();
    }
}

void GameManager::Activate(engine::AsyncOperation* load) {
    load->allowSceneActivation = true;
    if (const SceneLoadAds& ads = SceneLoadAds::Current(); ads.firstSceneShown) {
        ads.firstSceneShown();
    }
    SetShowCollapWithDelay(true);
}

void GameManager::ShowSceneAfter(float seconds, std::function<void()> action) {
    engine::tween::DelayedCall(seconds, std::move(action)).SetUpdate(true).SetTarget(this);
}

void GameManager::SetShowCollapWithDelay(bool isShow) {
    if (bannerReload_) {
        engine::StopCoroutine(bannerReload_);
        bannerReload_ = {};
    }
    if (isShow) {
        bannerReload_ = engine::StartCoroutine(this, ReloadBannerAfterDelay());
    }
}

engine::Task<> GameManager::ReloadBannerAfterDelay() {
    co_await AsyncHelper::Delay(kBannerReloadDelay);
    engine::Log::Error("============================LOAD");
    if (const SceneLoadAds& ads = SceneLoadAds::Current(); ads.loadBannerAds) {
        ads.loadBannerAds();
    }
}

void GameManager::KillAllAwaitable() {
    AsyncHelper::CancelAllAsynchronous();
    engine::tween::KillAll(false);
    VibrationManager::StopVibrate();
    if (engine::AudioManager* audio = engine::AudioManager::Current()) {
        audio->StopAllSfx();
        audio->SetMusicVolume(1);
        audio->SetSfxVolume(1);
    }
}

}  // namespace game
