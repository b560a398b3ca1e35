#include "game/ui/DailyGiftView.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SecondNetworkAdsManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localization.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"

namespace game {

namespace {

using engine::DeviceClock;

void HideMRECs() {
    if (AdsManager* ads = AdsManager::instance())
        ads->HideMRECs();
}

// Without an ad facade no interstitial can be shown, so the flow goes on at once.
void ShowInterstitial(AdsManager::Action done, std::string position) {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowAdUnit(std::move(done), std::move(position), {}, false);
    } else {
        done();
    }
}

void ClickFeedback() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

std::optional<DeviceClock::LocalDate> DailyGiftView::lastDate() const {
    const std::string stored = SavedState::Get(saved::dailyGiftDate);
    const auto date = DeviceClock::ParseDate(stored);
    if (!date)
        engine::Log::Warn("daily gift: '{}' under {} is no date; as on a first run", stored, RESET);
    return date;
}

bool DailyGiftView::IsReady() {
    const DeviceClock::LocalDate today = DeviceClock::Today();
    const auto last = SavedState::Has(saved::dailyGiftDate) ? lastDate() : std::nullopt;
    if (!last) {
        SavedState::Set(saved::dailyGiftDate,
                        DeviceClock::FormatDate(today - std::chrono::days{1}));
        return true;
    }
    if (*last > today) {
        // A claim cannot lie ahead: the clock was set forward and back, or the text is made up.
        // Waiting for that day would close the gift for good; the next claim overwrites it.
        if (!_warnedFutureDate) {
            engine::Log::Warn("daily gift: '{}' under {} lies after today ({}); the gift is ready",
                              SavedState::Get(saved::dailyGiftDate), RESET,
                              DeviceClock::FormatDate(today));
            _warnedFutureDate = true;
        }
        return true;
    }
    return today > *last;
}

void DailyGiftView::Show() {
    PlaySfx(Sounds::Click);
    if (GameManager::IsAlive())
        GameManager::Instance()->SetShowCollapWithDelay(false);
    UIView::Show();
    if (!_firstShow) {
        SetActive(CloseButton, false);
        _firstShow = true;
    }
    if (IsReady()) {
        if (TutorialLabelText)
            TutorialLabelText->SetText(Tr(kReadyText));
        return;
    }
    if (TutorialLabelText)
        TutorialLabelText->SetText(Tr(kTomorrowText));
    SetActive(Block, true);
    SetActive(CloseButton, true);
    for (const auto& animator : GiftsAnimator) {
        if (animator)
            animator->SetEnabled(false);
    }
}

std::string DailyGiftView::TimeLeftUntilTomorrow() {
    using namespace std::chrono;
    const DeviceClock::LocalTime now = DeviceClock::Now();
    const DeviceClock::LocalTime midnight{DeviceClock::Today() + days{1}};
    const auto minutes =
        std::max<long long>(1, (duration_cast<seconds>(midnight - now).count() + 59) / 60);
    if (minutes >= 60) {
        // TRANSLATORS: the time until the next daily gift, in hours and minutes.
        return fmt::format(fmt::runtime(Tr("Next gift in {0} h {1} min")), minutes / 60,
                           minutes % 60);
    }
    // TRANSLATORS: the time until the next daily gift, in minutes.
    return fmt::format(fmt::runtime(Tr("Next gift in {0} min")), minutes);
}

void DailyGiftView::Update() {
    // Counts down while the locked boxes show.
    if (TimeLeftText && Block && Block->activeInHierarchy() && isShowing()) {
        TimeLeftText->SetText(TimeLeftUntilTomorrow());
    }
}

void DailyGiftView::ShowConfirmView() {
    ClickFeedback();
    SetActive(RewardView, false);
    SetActive(ConfirmView, true);
    if (_winFx) {
        _winFx->Clear();
        _winFx->Play();
    }
    if (ButtonClaim) {
        engine::tween::AnchorPosX(ButtonClaim.Get(), -240, 0.6f);
        if (auto* image = ButtonClaim->gameObject()->GetComponent<engine::ui::Image>()) {
            engine::tween::Fade(image, &engine::ui::Image::color, &engine::ui::Image::SetColor,
                                1.0f, 0.48f);
        }
    }
    if (ButtonX2) {
        _x2Pulse.Kill();
        engine::RectTransform* x2 = ButtonX2.Get();
        engine::tween::AnchorPosX(x2, 240, 0.6f).OnComplete([self = Self(), x2] {
            if (self)
                self->_x2Pulse = engine::tween::Scale(x2, 1.12f, 0.5f)
                                     .SetEase(engine::Ease::Linear)
                                     .SetLoops(-1, engine::LoopType::Yoyo);
        });
        if (auto* group = x2->gameObject()->GetComponent<engine::ui::CanvasGroup>()) {
            engine::tween::To(group, &engine::ui::CanvasGroup::alpha,
                              &engine::ui::CanvasGroup::SetAlpha, 1.0f, 0.48f);
        }
    }
    _hintValue = engine::Random::Range(1, 4);
    if (ValueText)
        ValueText->SetText(
            fmt::format(fmt::runtime(TrN("{0} Hint", "{0} Hints", _hintValue)), _hintValue));
}

void DailyGiftView::OnClaimClick() {
    ClickFeedback();
    HideMRECs();
    ShowInterstitial(
        [self = Self()] {
            if (self)
                self->Claim(self->_hintValue);
        },
        "claim_reward");
}

void DailyGiftView::OnClaimByAdsClick() {
    ClickFeedback();
    HideMRECs();
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowRewardVideo(
            [self = Self()] {
                if (self)
                    self->Claim(self->_hintValue * 2);
            },
            "");
    }
}

void DailyGiftView::Claim(int value) {
    if (SecondNetworkAdsManager* second = SecondNetworkAdsManager::instance())
        second->LoadBannerAds();
    SetActive(RewardView, true);
    SetActive(ConfirmView, false);
    SetActive(Block, true);
    SavedState::Set(saved::dailyGiftDate, DeviceClock::FormatDate(DeviceClock::Today()));
    DataManager::Instance()->GainHint(value);
    SetActive(Noti, false);
    Hide();
}

void DailyGiftView::Close() {
    PlaySfx(Sounds::Click);
    HideMRECs();
    ShowInterstitial(
        [self = Self()] {
            VibrationManager::Vibrate(0.05f, 0);
            if (self)
                self->Hide();
        },
        "close_reward");
}

}  // namespace game
