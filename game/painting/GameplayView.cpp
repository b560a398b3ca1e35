#include "game/painting/GameplayView.h"
#include "game/core/Localization.h"

#include <fmt/format.h>

#include "game/ads/AdCalls.h"
#include "game/core/DataManager.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/map/MapManager.h"
#include "game/painting/FlagManager.h"
#include "game/painting/HomeView.h"
#include "game/painting/ListenButton.h"
#include "game/ui/SettingsView.h"

namespace game {

void GameplayView::Show() {
    IsShowing() = true;
    UIView::Show();
    SetEnableAllButtons(true);
    FlagManager* flags = FlagManager::Instance();
    flags->SpawnCurrentProgressFlag(0);
    Flag* flag = flags->CurrentFlag.Get();
    if (flag) {
        AttachFlag(flag);
    }
    if (MapManager* map = MapManager::Instance()) {
        map->DisableMapElement();
    }
    if (flag) {
        flag->HandlePaintState();
        flag->LogPalette();
    }
    UpdateHintButton();
    if (flag && _countryNameTMP) {
        _countryNameTMP->SetText(Localization::Current().Country(flag->Config()).name);
    }
}

void GameplayView::Hide() {
    IsShowing() = false;
    UIView::Hide();
}

void GameplayView::SetEnableAllButtons(bool isEnable) {
    for (const engine::Ref<engine::ui::Button>& button :
         {_settingButton, _hintButton, _homeButton}) {
        if (button) {
            button->gameObject()->SetActive(isEnable);
        }
    }
}

void GameplayView::AttachFlag(Flag* flag) {
    if (!_flagContainer) {
        return;
    }
    engine::Transform* placement = flag->transform();
    placement->SetParent(_flagContainer.Get(), true);
    const engine::Vector3 local = placement->localPosition();
    placement->SetLocalPosition({0, 0, local.z});
}

void GameplayView::UpdateHintButton() {
    const int hints = DataManager::Instance()->gameData().Hints;
    if (_hintCountTMP) {
        _hintCountTMP->gameObject()->SetActive(hints > 0);
        _hintCountTMP->SetText(fmt::format("{}", hints));
    }
    if (_adsIconImage) {
        _adsIconImage->gameObject()->SetActive(hints <= 0);
    }
}

void GameplayView::OnEnable() {
    Listen(true);
}

void GameplayView::OnDisable() {
    Listen(false);
}

void GameplayView::Listen(bool listen) {
    ListenButton(listen, _hintButton, {this, &GameplayView::OnHintButtonClick});
    ListenButton(listen, _settingButton, {this, &GameplayView::OnSettingButtonClick});
    ListenButton(listen, _homeButton, {this, &GameplayView::OnHomeButtonClick});
}

void GameplayView::OnHintButtonClick() {
    PlaySfx(Sounds::Hint);
    VibrationManager::Vibrate(0.05f, 0);
    const auto useHint = [] {
        if (Flag* flag = FlagManager::Instance()->CurrentFlag.Get()) {
            flag->HandleUseHint();
        }
    };
    DataManager* data = DataManager::Instance();
    if (data->GetHint() <= 0) {
        ads::ShowRewardVideo([view = engine::Ref<GameplayView>(this), useHint] {
            useHint();
            if (view) {
                view->UpdateHintButton();
            }
        });
        return;
    }
    useHint();
    data->SpendHint();
    UpdateHintButton();
}

void GameplayView::OnSettingButtonClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    if (auto* settings = UIManager::Instance()->GetView<SettingsView>()) {
        settings->Show();
    }
}

void GameplayView::OnHomeButtonClick() {
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [view = engine::Ref<GameplayView>(this)] {
            FlagManager::Instance()->DestroyFlag();
            VibrationManager::Vibrate(0.05f, 0);
            if (!view) {
                return;
            }
            view->Hide();
            if (auto* home = UIManager::Instance()->GetView<HomeView>()) {
                home->Show();
            }
        },
        "home_click");
}

}  // namespace game
