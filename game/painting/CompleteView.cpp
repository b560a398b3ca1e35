#include "game/painting/CompleteView.h"
#include "game/core/Localization.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdCalls.h"
#include "game/core/DataManager.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/painting/FlagManager.h"
#include "game/painting/HomeView.h"
#include "game/painting/ListenButton.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/SettingsView.h"

namespace game {

namespace tween = engine::tween;

namespace {

constexpr float kButtonGrowSeconds = 0.5f;
constexpr float kButtonDelaySeconds = 0.5f;

template <class View>
View* FindView() {
    return UIManager::Instance()->GetView<View>();
}

// The country information screen lies above this folder; it is reached by its name.
UIView* CountryInformation() {
    return UIManager::Instance()->GetView("CountryInformationView");
}

// Leaving the screen for an ad: the banner goes and the interface returns to the overlay.
void LeaveForAd() {
    PlaySfx(Sounds::Click);
    ads::HideBanner();
    UIManager::Instance()->SetCanvasOverlayMode();
}

}  // namespace

void CompleteView::Show() {
    if (Flag* flag = FlagManager::Instance()->CurrentFlag.Get()) {
        const CountryConfig& config = flag->Config();
        if (_countryNameTMP) {
            _countryNameTMP->SetText(Localization::Current().Country(config).name);
        }
        if (_capitalNameTMP) {
            _capitalNameTMP->SetText(Localization::Current().Country(config).capital);
        }
        if (_flagImage && fullFlagPicture) {
            _flagImage->SetSprite(fullFlagPicture(config.ID));
        }
        // Won, and recorded by Next; should the game die before that, the next start records it.
        DataManager::Instance()->SetPendingLevel(config.ID);
    }
    UIView::Show();
    _levelToRecord = true;
    PlayShowAnimation();
}

void CompleteView::Back() {
    UIView::Show();
}

void CompleteView::PlayShowAnimation() {
    if (_contentPanel) {
        _contentPanel->SetLocalScale({1, 1, 1});
        tween::PunchScale(_contentPanel.Get(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
    }
    for (const engine::Ref<engine::ui::Button>& button : {_getHintsButton, _nextButton}) {
        if (button) {
            tween::Kill(button->transform());
            button->transform()->SetLocalScale({0, 0, 0});
        }
    }
    if (_getHintsButton) {
        engine::Transform* hints = _getHintsButton->transform();
        tween::Scale(hints, 1.0f, kButtonGrowSeconds)
            .SetDelay(kButtonDelaySeconds)
            .OnComplete(
                [hints] { tween::Scale(hints, 1.1f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo); });
    }
    if (_nextButton) {
        engine::GameObject* next = _nextButton->gameObject();
        tween::Scale(next->transform(), 1.0f, kButtonGrowSeconds)
            .SetDelay(kButtonDelaySeconds)
            .OnStart([next] { next->SetActive(true); });
    }
}

void CompleteView::CheckBannerAndReload() {
    DailyGiftView* gift = FindView<DailyGiftView>();
    if (gift == nullptr || !gift->IsReady()) {
        ads::LoadBannerAds();
    }
}

void CompleteView::ReturnHome() {
    _levelToRecord = false;
    Hide();
    CheckBannerAndReload();
    FlagManager::Instance()->OnFlagPaintComplete();
    if (auto* home = FindView<HomeView>()) {
        home->Show();
    }
}

void CompleteView::OnEnable() {
    Listen(true);
    _quitListener = engine::Application::AddQuitListener([this] { OnApplicationQuit(); });
}

void CompleteView::OnDisable() {
    Listen(false);
    engine::Application::RemoveQuitListener(_quitListener);
}

void CompleteView::OnApplicationQuit() {
    if (!_levelToRecord) {
        return;
    }
    _levelToRecord = false;
    if (const Flag* flag = FlagManager::Instance()->CurrentFlag.Get()) {
        engine::Log::Info("completion: level {} recorded as the game ends", flag->Config().ID);
    }
    FlagManager::Instance()->OnFlagPaintComplete();
}

void CompleteView::Listen(bool listen) {
    ListenButton(listen, _nextButton, {this, &CompleteView::OnNextButtonClick});
    ListenButton(listen, _getHintsButton, {this, &CompleteView::OnGetHintButtonClick});
    ListenButton(listen, _viewMoreButton, {this, &CompleteView::OnViewMoreButtonClick});
    ListenButton(listen, _settingsButton, {this, &CompleteView::OnSettingButtonClick});
    ListenButton(listen, _homeButton, {this, &CompleteView::OnHomeButtonClick});
}

void CompleteView::OnNextButtonClick() {
    LeaveForAd();
    ads::ShowAdUnit(
        [view = engine::Ref<CompleteView>(this)] {
            VibrationManager::Vibrate(0.05f, 0);
            if (view) {
                view->ReturnHome();
            }
        },
        "next");
}

void CompleteView::OnGetHintButtonClick() {
    LeaveForAd();
    VibrationManager::Vibrate(0.05f, 0);
    ads::ShowRewardVideo([view = engine::Ref<CompleteView>(this)] {
        DataManager::Instance()->GainHint(2);
        if (!view) {
            return;
        }
        view->ReturnHome();
        if (UIView* information = CountryInformation()) {
            information->Hide();
        }
    });
}

void CompleteView::OnViewMoreButtonClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    ads::ShowAdUnit(
        [view = engine::Ref<CompleteView>(this)] {
            if (UIView* information = CountryInformation()) {
                information->Show();
            }
            if (view) {
                view->UIView::Hide();
            }
        },
        "view_more");
}

void CompleteView::OnSettingButtonClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    if (auto* settings = FindView<SettingsView>()) {
        settings->Show();
    }
}

void CompleteView::OnHomeButtonClick() {
    LeaveForAd();
    VibrationManager::Vibrate(0.05f, 0);
    ads::ShowAdUnit(
        [view = engine::Ref<CompleteView>(this)] {
            if (view) {
                view->ReturnHome();
            }
        },
        "home_click");
}

}  // namespace game
