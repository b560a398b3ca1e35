#include "game/ui/RateManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/UrlOpener.h"
#include "game/ads/AdsManager.h"
#include "game/services/RemoteConfigControl.h"

namespace game {

namespace {

namespace tween = engine::tween;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

engine::TweenHandle FadeGroup(engine::ui::CanvasGroup* group, float alpha, float duration) {
    return tween::To(group, &engine::ui::CanvasGroup::alpha, &engine::ui::CanvasGroup::SetAlpha,
                     alpha, duration);
}

}  // namespace

void RateManager::Start() {
    PrepareReview(false);
}

void RateManager::OnDestroy() {
    _sequence1.Kill();
    _sequence2.Kill();
}

void RateManager::ShowPopup(bool reShowMrec) {
    // Without remote settings the prompt follows their defaults: allowed, on the first completion.
    const RemoteConfigControl* remote = RemoteConfigControl::instance();
    if (remote && (remote->show_rate_off_country || !remote->rate_on_off))
        return;
    const int levelShowRate = remote ? remote->level_show_rate : 1;
    const int done = SavedState::Get(saved::doneRate);
    engine::Log::Info("log {}", done);
    if (done == levelShowRate) {
        engine::Log::Info("log 2 {}", done);
        Open(reShowMrec);
    }
    SavedState::Set(saved::doneRate, engine::Mathf::SaturatingAdd(done, 1));
}

void RateManager::Open(bool reShowMrec) {
    AdsManager::SetDone();
    if (AdsManager* ads = AdsManager::instance())
        ads->HideMRECs();
    _reShowMrec = reShowMrec;
    SetActive(objSubmitGray, true);
    SetActive(objSubmitGreen, false);
    for (const auto& star : starsOn) SetActive(star, false);
    _showFB = false;
    if (canvas)
        canvas->SetEnabled(true);
    if (container)
        container->SetAnchoredPosition({0, -panelHeight});
    _sequence1.Kill();
    _sequence1 = tween::Sequence();
    if (canvasGroup) {
        canvasGroup->SetAlpha(0);
        _sequence1.Join(FadeGroup(canvasGroup.Get(), 1, effectTime));
    }
    if (container)
        _sequence1.Join(
            tween::AnchorPosY(container.Get(), 0, effectTime).SetEase(engine::Ease::Linear));
    _sequence1.AppendCallback([self = Self()] {
        if (RateManager* rate = self.Get(); rate && rate->btnBackdrop) {
            rate->btnBackdrop->onClick.AddListener([self] {
                if (RateManager* live = self.Get())
                    live->HidePopup();
            });
        }
    });
}

void RateManager::HidePopup() {
    if (btnBackdrop)
        btnBackdrop->onClick.RemoveAllListeners();
    _sequence1.Kill();
    _sequence1 = tween::Sequence();
    if (container)
        _sequence1.Join(tween::AnchorPosY(container.Get(), -panelHeight, effectTime)
                            .SetEase(engine::Ease::Linear));
    if (canvasGroup)
        _sequence1.Join(FadeGroup(canvasGroup.Get(), 0, effectTime));
    _sequence1.AppendCallback([self = Self()] {
        RateManager* rate = self.Get();
        if (!rate)
            return;
        if (rate->canvas)
            rate->canvas->SetEnabled(false);
        if (rate->_reShowMrec) {
            if (AdsManager* ads = AdsManager::instance())
                ads->ShowMRECsHandle();
            rate->_reShowMrec = false;
        }
    });
}

void RateManager::OnStarClick(int value) {
    SetActive(objSubmitGray, false);
    SetActive(objSubmitGreen, true);
    for (int i = 0; i < static_cast<int>(starsOn.size()); ++i) SetActive(starsOn[i], i <= value);
    if (value > 3) {
        RateAndReview();
    } else {
        ShowFeedback();
    }
}

void RateManager::ShowFeedback() {
    if (_showFB)
        return;
    _showFB = true;
    if (feedbackObj)
        feedbackObj->transform()->SetLocalScale({0, 0, 0});
    SetActive(titleObject, false);
    _sequence2.Kill();
    _sequence2 = tween::Sequence();
    if (starRow && topPoint) {
        _sequence2.Join(tween::Move(starRow.Get(), topPoint->position(), effectTime)
                            .SetEase(engine::Ease::Linear));
    }
    if (feedbackObj) {
        _sequence2.Join(
            tween::Scale(feedbackObj->transform(), 1.0f, effectTime).SetEase(engine::Ease::Linear));
    }
}

void RateManager::RateAndReview() {
    LaunchReview();
    HidePopup();
}

void RateManager::DirectlyOpen() {
    engine::UrlOpener::System().Open(std::string(kStorePage).append(kApplicationId));
}

void RateManager::PrepareReview(bool force, std::function<void()> then) {
    if (!_review)
        _review = &ReviewService::System();
    const int preparation = ++_preparation;
    _review->RequestReview([self = Self(), preparation, force, then = std::move(then)](bool ok) {
        RateManager* rate = self.Get();
        if (!rate || rate->_preparation != preparation)
            return;
        rate->_reviewReady = ok;
        if (!ok) {
            engine::Log::Warn("review: the review information could not be had");
            if (force)
                rate->DirectlyOpen();
        }
        if (then)
            then();
    });
}

// After a failed forced preparation the store page is already open, so the launch is skipped.
void RateManager::LaunchReview() {
    auto launch = [self = Self()] {
        RateManager* rate = self.Get();
        if (!rate || !rate->_reviewReady)
            return;
        rate->_reviewReady = false;
        rate->_review->LaunchReview([self](bool ok) {
            if (ok)
                return;
            engine::Log::Warn("review: the review could not be launched; opening the store page");
            if (RateManager* live = self.Get())
                live->DirectlyOpen();
        });
    };
    if (_reviewReady) {
        launch();
    } else {
        PrepareReview(true, launch);
    }
}

}  // namespace game
