#include "game/quiz/ItemAnswer.h"
#include "game/core/Localization.h"

#include "engine/core/Log.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/quiz/EventDispatcher.h"
#include "game/quiz/FlagPuzzleView.h"

namespace game {

namespace tween = engine::tween;

namespace {

void SetAlpha(const engine::Ref<engine::ui::Image>& image, float alpha) {
    if (image) {
        image->SetColor(image->color().WithAlpha(alpha));
    }
}

engine::TweenHandle FadeGroup(engine::ui::CanvasGroup* group, float alpha, float duration) {
    return tween::To(group, &engine::ui::CanvasGroup::alpha, &engine::ui::CanvasGroup::SetAlpha,
                     alpha, duration);
}

}  // namespace

void ItemAnswer::OnEnable() {
    if (wired_) {
        return;
    }
    wired_ = true;
    if (btnAnswer) {
        btnAnswer->onClick.AddListener({this, &ItemAnswer::OnClick});
    }
    EventDispatcherExtension::RegisterListener(this, EventID::AnswerAction,
                                               {this, &ItemAnswer::OnAnswerAction});
    EventDispatcherExtension::RegisterListener(this, EventID::InteractableLocking,
                                               {this, &ItemAnswer::OnInteractableLocking});
    if (canvasGroup) {
        canvasGroup->SetAlpha(0);
    }
}

void ItemAnswer::Init(const CountryConfig& countryConfig, bool isRight) {
    if (nameCountry) {
        nameCountry->SetText(Localization::Current().Country(countryConfig).name);
    }
    gameObject()->SetName(countryConfig.CountryName);
    isRightAnswer = isRight;
    if (objGreenTick) {
        objGreenTick->SetActive(false);
    }
    Show();
}

void ItemAnswer::Show() {
    hidden_ = false;
    if (nameCountry) {
        nameCountry->gameObject()->SetActive(true);
    }
    greenTween.Kill();
    SetAlpha(bgButton, 1);
    SetAlpha(bgGreen, 0);
}

void ItemAnswer::Hide() {
    hidden_ = true;
    if (nameCountry) {
        nameCountry->gameObject()->SetActive(false);
    }
    SetAlpha(bgButton, 0);
    // The sweep takes the button's shape: over an empty slot it would draw a white ghost of it.
    if (uIShiny) {
        uIShiny->Stop();
    }
}

void ItemAnswer::AnswerAction() {
    if (isRightAnswer) {
        if (bgGreen) {
            greenTween.Kill();
            greenTween = tween::Fade(bgGreen.Get(), &engine::ui::Image::color,
                                     &engine::ui::Image::SetColor, 1.0f, 0.3f)
                             .SetEase(engine::Ease::OutSine);
        }
    } else {
        Hide();
    }
    ActiveClick(false);
}

void ItemAnswer::LockInteractable() {
    ActiveClick(false);
}

void ItemAnswer::ActiveClick(bool isCanClick) {
    if (btnAnswer) {
        btnAnswer->SetInteractable(isCanClick);
    }
}

void ItemAnswer::ShowAnimation(float timeDelay) {
    engine::Log::Error("play anim {}", timeDelay);
    if (nameCountry) {
        nameCountry->transform()->SetLocalScale({0, 0, 1});
    }
    showTween.Kill();
    showTween =
        tween::DelayedCall(
            timeDelay,
            [item = engine::Ref<ItemAnswer>(this)] {
                if (!item) {
                    return;
                }
                item->FadeTween.Kill();
                if (item->canvasGroup) {
                    item->FadeTween =
                        FadeGroup(item->canvasGroup.Get(), 1, 1.0f).SetEase(engine::Ease::InQuint);
                }
                item->scaleTween.Kill();
                if (item->nameCountry) {
                    item->scaleTween =
                        tween::Scale(item->nameCountry->transform(), {1, 1, 1}, 1.25f)
                            .SetEase(engine::Ease::OutSine);
                }
            })
            .SetUpdate(true)
            .SetTarget(this);
}

void ItemAnswer::KillAnimShow() {
    showTween.Kill();
    FadeTween.Kill();
    scaleTween.Kill();
    // A tick still growing would bring up Next on the quiz's next opening.
    tickTween.Kill();
    if (nameCountry) {
        nameCountry->transform()->SetLocalScale({0, 0, 1});
    }
}

void ItemAnswer::ActiveGreenTick() {
    engine::Log::Error("Active green tick");
    if (!objGreenTick) {
        return;
    }
    engine::Transform* tick = objGreenTick->transform();
    tick->SetLocalScale({2, 2, 2});
    objGreenTick->SetActive(true);
    tickTween.Kill();
    tickTween =
        tween::Scale(tick, 1.0f, 0.3f).SetEase(engine::Ease::InExpo).SetDelay(0.5f).OnComplete([] {
            if (auto* quiz = UIManager::Instance()->GetView<FlagPuzzleView>()) {
                quiz->ButtonNextOnShow(true);
            }
        });
}

void ItemAnswer::ActiveBlinkEffect() {
    if (!uIShiny || hidden_) {
        return;
    }
    if (!uIShiny->enabled()) {
        uIShiny->SetEnabled(true);
    }
    uIShiny->Play();
}

void ItemAnswer::ParticlePlay() {
    if (winFX) {
        winFX->Play();
    }
}

void ItemAnswer::NextQuestionAnim() {
    sequence.Kill();
    sequence = tween::Sequence();
    if (canvasGroup) {
        sequence.Append(FadeGroup(canvasGroup.Get(), 0, 0.5f));
    }
    sequence.Join(tween::Scale(transform(), 0.0f, 0.5f));
}

void ItemAnswer::OnClick() {
    PlaySfx(Sounds::Click);
    if (touchFX) {
        touchFX->Play();
    }
    FlagPuzzleView* quiz = UIManager::Instance()->GetView<FlagPuzzleView>();
    if (quiz == nullptr) {
        return;
    }
    if (isRightAnswer) {
        quiz->AnswerRight();
    } else {
        quiz->AnswerWrong();
    }
}

}  // namespace game
