#include "game/merge/MergePause.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdCalls.h"
#include "game/core/Session.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
#include "game/merge/Spawner.h"

namespace game {

namespace {

constexpr const char* kGameplayScene = "Gameplay";
constexpr const char* kMergeScene = "Merge";

void ClickFeedback() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
}

void SpawnerButtonClick() {
    if (Spawner* spawner = Spawner::Instance())
        spawner->ButtonClick();
}

}  // namespace

void MergePause::PauseClick() {
    ClickFeedback();
    if (popupPause)
        popupPause->SetActive(true);
    ads::DestroyBanner();
    ads::ShowMRECsBottom();
}

void MergePause::Pause(bool /*value*/) {
    ClickFeedback();
    ads::DestroyBanner();
    ads::ShowMRECsBottom();
}

void MergePause::OnContinueClick() {
    ClickFeedback();
    ads::HideMRECs();
    ads::ShowAdUnit(
        [self = engine::Ref<MergePause>(this)] {
            if (self && self->popupPause)
                self->popupPause->SetActive(false);
            ads::LoadBannerAds();
        },
        "continue_click");
}

void MergePause::Restart() {
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [] {
            ads::HideMRECs();
            ads::LoadBannerAds();
            SpawnerButtonClick();
            engine::SceneManager::LoadScene(kMergeScene);
        },
        "restart");
}

void MergePause::Home() {
    asyncGameplay = engine::SceneManager::LoadSceneAsync(kGameplayScene);
    if (asyncGameplay)
        asyncGameplay->allowSceneActivation = false;
    ads::ShowAdUnit(
        [self = engine::Ref<MergePause>(this)] {
            ads::HideMRECs();
            ads::LoadBannerAds();
            SpawnerButtonClick();
            Session::Current().backToHome = true;
            if (self && self->asyncGameplay) {
                self->asyncGameplay->allowSceneActivation = true;
            } else {
                engine::SceneManager::LoadScene(kGameplayScene);
            }
        },
        "home_click");
}

}  // namespace game
