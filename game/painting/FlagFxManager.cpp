#include "game/painting/FlagFxManager.h"

#include "engine/async/Scheduler.h"
#include "game/ads/AdCalls.h"
#include "game/core/AsyncHelper.h"
#include "game/core/GameManager.h"
#include "game/core/Sounds.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void FlagFxManager::PlayWinFx(float time) {
    engine::StartCoroutine(this, WinFx(time));
}

void FlagFxManager::PlayLoseFx(float time) {
    engine::StartCoroutine(this, LoseFx(time));
}

engine::Routine FlagFxManager::WinFx(float time) {
    GameManager::Instance()->SetShowCollapWithDelay(false);
    ads::ShowMRECsBottom();
    SetShown(_winTick, true);
    if (_winFx) {
        _winFx->Clear();
        _winFx->Play();
    }
    PlaySfx(Sounds::Correct);
    co_await AsyncHelper::Delay(time);
    SetShown(_winTick, false);
}

engine::Routine FlagFxManager::LoseFx(float time) {
    GameManager::Instance()->SetShowCollapWithDelay(false);
    ads::ShowMRECsBottom();
    PlaySfx(Sounds::Wrong);
    SetShown(_loseFX, true);
    co_await AsyncHelper::Delay(time);
    SetShown(_loseFX, false);
}

}  // namespace game
