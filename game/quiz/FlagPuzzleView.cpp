#include "game/quiz/FlagPuzzleView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ads/AdCalls.h"
#include "game/core/DataManager.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/quiz/EventDispatcher.h"
#include "game/quiz/FrameWorkUtility.h"
#include "game/quiz/MinigameView.h"
#include "game/quiz/PopUpWrongFlagPuzzle.h"
#include "game/ui/SettingsView.h"

namespace game {

namespace tween = engine::tween;

namespace {

std::shared_ptr<const CountryConfigCollection> FindCatalogue() {
    ConfigManager* configs = ConfigManager::Instance();
    for (const auto& config : configs->_configs) {
        if (auto countries = std::dynamic_pointer_cast<const CountryConfigCollection>(config)) {
            return countries;
        }
    }
    return nullptr;
}

engine::TweenHandle FillTo(engine::ui::Image* image, float fill, float duration) {
    return tween::To(image, &engine::ui::Image::fillAmount, &engine::ui::Image::SetFillAmount, fill,
                     duration);
}

}  // namespace

void FlagPuzzleView::Init() {
    UIView::Init();
    countryConfig = FindCatalogue();
    answerCountryList.clear();
    answerPosList.clear();
    topButtonsRestX.clear();
    for (const auto& button : {btnBack, btnHint, btnSetting}) {
        if (button) {
            topButtonsRestX.emplace_back(button, button->rectTransform()->anchoredPosition().x);
        }
    }
    const std::pair<engine::Ref<engine::ui::Button>, void (FlagPuzzleView::*)()> handlers[] = {
        {btnBack, &FlagPuzzleView::OnBackClick},
        {btnSetting, &FlagPuzzleView::OnSettingClick},
        {btnHint, &FlagPuzzleView::OnHintClick},
        {btnNext, &FlagPuzzleView::OnNextClick},
    };
    for (const auto& [button, handler] : handlers) {
        if (button) {
            button->onClick.RemoveListener({this, handler});
            button->onClick.AddListener({this, handler});
        }
    }
}

void FlagPuzzleView::Show() {
    UIView::Show();
    if (!countryConfig) {
        countryConfig = FindCatalogue();  // a scene opened before the boot's catalogue was made
    }
    GetAnswerPosition();
    SpawnQuestion();
    if (btnNext) {
        btnNext->rectTransform()->SetAnchoredPosition({0, kNextHiddenOffset - ScreenHeight()});
    }
    nextOnShow = false;
    if (answerTempHold) {
        const engine::Vector2 size = answerTempHold->rect().size();
        centerPos = {size.x * 0.5f, size.y * -0.25f};
    }
    UIAnimation();
}

float FlagPuzzleView::ScreenHeight() const {
    return gameObject()->rectTransform()->rect().height;
}

void FlagPuzzleView::GetAnswerPosition() {
    const int count = static_cast<int>(answerItemList.size());
    if (!answerGroup || count == 0 || static_cast<int>(answerPosList.size()) == count) {
        return;
    }
    engine::Transform* group = answerGroup.Get();
    if (group->childCount() < count || !group->GetChild(0)->gameObject()->activeSelf()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        answerPosList.push_back(
            group->GetChild(i)->gameObject()->rectTransform()->anchoredPosition());
    }
}

void FlagPuzzleView::SpawnQuestion() {
    for (const auto& item : answerItemList) {
        if (item) {
            item->ActiveClick(false);
        }
    }
    if (questionObj) {
        questionObj->SetActive(false);
    }
    if (slidingTimeBar) {
        slidingTimeBar->SetFillAmount(1);
    }
    if (!countryConfig || countryConfig->Configs.empty()) {
        engine::Log::Error("quiz: no country catalogue; the quiz has no question to ask");
        return;
    }
    DataManager* data = DataManager::Instance();
    currentCountryId = data->getCurrentFlagId();
    currentConfig = &countryConfig->GetConfig(currentCountryId, 0);
    if (currentConfig->ID != currentCountryId) {
        // A saved country that is not in the catalogue: the one shown instead becomes the
        // question, so that exactly one answer is right.
        engine::Log::Warn("quiz: no country {} in the catalogue; asking {} instead",
                          currentCountryId, currentConfig->ID);
        currentCountryId = currentConfig->ID;
        data->setCurrentFlagId(currentCountryId);
    }
    if (flagImg) {
        flagImg->SetSprite(currentConfig->FullFlagSprite || !fullFlagPicture
                               ? currentConfig->FullFlagSprite
                               : fullFlagPicture(currentConfig->ID));
    }

    const auto same = [this](const CountryConfig* answer) {
        return answer->ID == currentCountryId;
    };
    const auto found = std::find_if(answerCountryList.begin(), answerCountryList.end(), same);
    if (found != answerCountryList.end() && answerCountryList.size() >= 2) {
        // The same four names (a replay, a reopening, or a country that was a wrong answer of
        // the last question), the right one in another slot.
        const auto noted = found - answerCountryList.begin();
        do {
            FrameWorkUtility::Shuffle(answerCountryList, answerCountryList.size());
        } while (std::find_if(answerCountryList.begin(), answerCountryList.end(), same) -
                     answerCountryList.begin() ==
                 noted);
    } else {
        answerCountryList.clear();
        answerCountryList.push_back(currentConfig);
        for (const CountryConfig* wrong : getCountryConfigRandom()) {
            answerCountryList.push_back(wrong);
        }
        FrameWorkUtility::Shuffle(answerCountryList, answerCountryList.size());
    }
    SetUpQuestion();
}

std::vector<const CountryConfig*> FlagPuzzleView::getCountryConfigRandom() {
    const std::vector<CountryConfig>& all = countryConfig->Configs;
    const int count = static_cast<int>(all.size());
    if (count < 4) {
        // Too few countries for a run of three without the question: whatever else there is.
        engine::Log::Error("quiz: the catalogue holds {} countries; a question needs 4", count);
        std::vector<const CountryConfig*> others;
        for (const CountryConfig& country : all) {
            if (country.ID != currentCountryId) {
                others.push_back(&country);
            }
        }
        return others;
    }
    int k = 0;
    do {
        k = engine::Random::Range(1, count - 1);  // 1 to count - 2
    } while (all[k - 1].ID == currentCountryId || all[k].ID == currentCountryId ||
             all[k + 1].ID == currentCountryId);
    engine::Log::Error("{} - {} {} ---------------------------------", k, k - 1, k + 1);
    return {&all[k], &all[k + 1], &all[k - 1]};
}

void FlagPuzzleView::SetUpQuestion() {
    const std::size_t count = std::min(answerItemList.size(), answerCountryList.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (answerItemList[i]) {
            answerItemList[i]->Init(*answerCountryList[i],
                                    answerCountryList[i]->ID == currentCountryId);
        }
    }
    if (wrongObj) {
        wrongObj->SetActive(false);
    }
    if (questionObj) {
        questionObj->SetActive(true);
    }
    ScaleQuestionGraphics(1, 0, 0);
    BlinkAnswer();
    delayCall.Kill();
    delayCall = tween::DelayedCall(kEntrySeconds,
                                   [view = engine::Ref<FlagPuzzleView>(this)] {
                                       if (view) {
                                           view->CountDown();
                                       }
                                   })
                    .SetUpdate(true)
                    .SetTarget(this);
}

// The question graphic and the solved graphic, the two children of questionObj: at once, or
// tweened over `duration` seconds.
void FlagPuzzleView::ScaleQuestionGraphics(float question, float solved, float duration) {
    if (!questionObj) {
        return;
    }
    engine::Transform* parent = questionObj->transform();
    const float scales[] = {question, solved};
    for (int i = 0; i < 2 && i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        tween::Kill(child);
        if (duration > 0) {
            tween::Scale(child, {scales[i], scales[i], 1}, duration);
        } else {
            child->SetLocalScale({scales[i], scales[i], 1});
        }
    }
}

ItemAnswer* FlagPuzzleView::HoldAnswer(std::size_t slot) {
    ItemAnswer* item = answerItemList[slot].Get();
    if (!item) {
        return nullptr;
    }
    if (answerTempHold) {
        item->transform()->SetParent(answerTempHold.Get(), false);
    }
    if (slot < answerPosList.size()) {
        item->gameObject()->rectTransform()->SetAnchoredPosition(answerPosList[slot]);
    }
    return item;
}

void FlagPuzzleView::BlinkAnswer() {
    engine::Log::Error("Blink");
    for (std::size_t i = 0; i < answerItemList.size(); ++i) {
        ItemAnswer* item = HoldAnswer(i);
        if (!item) {
            continue;
        }
        if (item->canvasGroup) {
            item->canvasGroup->SetAlpha(0);
        }
        item->ShowAnimation(static_cast<float>(i) * 0.25f);
    }
    blinkTween.Kill();
    blinkTween =
        tween::DelayedCall(1.75f,
                           [view = engine::Ref<FlagPuzzleView>(this)] {
                               if (!view) {
                                   return;
                               }
                               for (const auto& item : view->answerItemList) {
                                   if (!item) {
                                       continue;
                                   }
                                   item->ActiveBlinkEffect();
                                   if (view->answerGroup) {
                                       item->transform()->SetParent(view->answerGroup.Get(), false);
                                   }
                               }
                           })
            .SetUpdate(true)
            .SetTarget(this);
}

void FlagPuzzleView::CountDown() {
    if (slidingTimeBar) {
        slidingTimeBar->SetFillAmount(1);
    }
    countDownTween.Kill();
    for (const auto& item : answerItemList) {
        if (item) {
            item->ActiveClick(true);
        }
    }
    if (!slidingTimeBar) {
        return;
    }
    countDownTween = FillTo(slidingTimeBar.Get(), 0, timeSliding)
                         .OnComplete([view = engine::Ref<FlagPuzzleView>(this)] {
                             if (view) {
                                 view->AnswerWrong();
                             }
                         });
}

void FlagPuzzleView::AnswerRight() {
    PlaySfx(Sounds::Win);
    countDownTween.Kill();
    EventDispatcherExtension::PostEvent(this, EventID::AnswerAction);
    for (std::size_t i = 0; i < answerItemList.size(); ++i) {
        ItemAnswer* item = HoldAnswer(i);
        if (!item) {
            continue;
        }
        item->transform()->SetLocalScale({1, 1, 1});
        if (!item->isRightAnswer) {
            continue;
        }
        engine::RectTransform* rect = item->gameObject()->rectTransform();
        currentItemAnswer = item;
        answerRightTween = tween::AnchorPos(rect, centerPos, 1.0f)
                               .SetDelay(0.75f)
                               .OnComplete([view = engine::Ref<FlagPuzzleView>(this)] {
                                   if (!view || !view->currentItemAnswer) {
                                       return;
                                   }
                                   view->currentItemAnswer->ParticlePlay();
                                   view->greenTickTween =
                                       tween::DelayedCall(0.5f,
                                                          [answer = view->currentItemAnswer] {
                                                              if (answer) {
                                                                  answer->ActiveGreenTick();
                                                              }
                                                          })
                                           .SetUpdate(true)
                                           .SetTarget(view.Get());
                               });
    }
    ScaleQuestionGraphics(0, 1, 0.5f);
}

void FlagPuzzleView::AnswerWrong() {
    EventDispatcherExtension::PostEvent(this, EventID::InteractableLocking);
    if (questionObj) {
        questionObj->SetActive(false);
    }
    countDownTween.Kill();
    if (wrongObj) {
        wrongObj->SetActive(true);
    }
    showWrongTween.Kill();
    showWrongTween =
        tween::DelayedCall(
            1.0f,
            [] {
                if (auto* popup = UIManager::Instance()->GetView<PopUpWrongFlagPuzzle>()) {
                    popup->Show();
                }
                if (auto* banner = SecondNetworkAdsManager::instance()) {
                    banner->DestroyBanner();
                }
                ads::ShowMRECsBottom();
            })
            .SetUpdate(true)
            .SetTarget(this);
    PlaySfx(Sounds::Wrong);
}

void FlagPuzzleView::ButtonNextOnShow(bool isShow) {
    if (!btnNext) {
        return;
    }
    // The handle is dropped, not killed: a slide still on its way finishes under the new one.
    engine::RectTransform* rect = btnNext->rectTransform();
    if (isShow) {
        nextOnShow = true;
        // kNextShownY is for the reference screen; a taller one keeps Next as far above the
        // bottom, clear of the right answer above it.
        const float shownY = kNextShownY - (ScreenHeight() - engine::ui::kReferenceHeight);
        delayButtonNextShow = tween::AnchorPosY(rect, shownY, 0.5f).SetDelay(0.25f);
    } else {
        delayButtonNextShow = tween::AnchorPosY(rect, kNextHiddenOffset - ScreenHeight(), 0.5f);
    }
}

void FlagPuzzleView::SetUpCurrentConfig() {
    if (!countryConfig || countryConfig->Configs.empty() || currentConfig == nullptr) {
        return;
    }
    const std::vector<CountryConfig>& all = countryConfig->Configs;
    const auto index = static_cast<std::size_t>(currentConfig - all.data());
    const CountryConfig& next = index + 1 >= all.size() ? all.front() : all[index + 1];
    DataManager::Instance()->setCurrentFlagId(next.ID);
}

void FlagPuzzleView::NextQuestion() {
    SetUpCurrentConfig();
    SpawnQuestion();
}

void FlagPuzzleView::ReplayQuestion() {
    SpawnQuestion();
}

void FlagPuzzleView::Hint() {
    int hidden = 0;
    for (const auto& item : answerItemList) {
        if (hidden == 2) {
            break;
        }
        if (item && !item->isRightAnswer) {
            item->Hide();
            ++hidden;
        }
    }
}

void FlagPuzzleView::KillShowTween() {
    for (const auto& item : answerItemList) {
        if (!item) {
            continue;
        }
        item->KillAnimShow();
        if (item->canvasGroup) {
            item->canvasGroup->SetAlpha(0);
        }
        if (answerGroup) {
            item->transform()->SetParent(answerGroup.Get(), false);
        }
    }
    blinkTween.Kill();
}

void FlagPuzzleView::UIAnimation() {
    for (engine::TweenHandle& slide : topButtonTweens) {
        slide.Kill();
    }
    topButtonTweens.clear();
    for (const auto& [button, restX] : topButtonsRestX) {
        if (!button) {
            continue;
        }
        engine::RectTransform* rect = button->rectTransform();
        rect->SetAnchoredPosition({-restX, rect->anchoredPosition().y});
        topButtonTweens.push_back(tween::AnchorPosX(rect, restX, 0.5f));
    }
}

void FlagPuzzleView::OnBackClick() {
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [view = engine::Ref<FlagPuzzleView>(this)] {
            if (!view) {
                return;
            }
            for (engine::TweenHandle* pending :
                 {&view->delayCall, &view->countDownTween, &view->delayButtonNextShow,
                  &view->answerRightTween, &view->showWrongTween, &view->greenTickTween}) {
                pending->Kill();
            }
            view->Hide();
            if (auto* menu = UIManager::Instance()->GetView<MinigameView>()) {
                menu->Show();
            }
            view->KillShowTween();
        },
        "back_guess");
}

void FlagPuzzleView::OnSettingClick() {
    PlaySfx(Sounds::Click);
    if (auto* settings = UIManager::Instance()->GetView<SettingsView>()) {
        settings->Show();
    }
}

void FlagPuzzleView::OnHintClick() {
    PlaySfx(Sounds::Click);
    ads::ShowRewardVideo([view = engine::Ref<FlagPuzzleView>(this)] {
        if (view) {
            view->Hint();
        }
    });
}

void FlagPuzzleView::OnNextClick() {
    if (!nextOnShow) {
        return;
    }
    nextOnShow = false;
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [view = engine::Ref<FlagPuzzleView>(this)] {
            if (!view) {
                return;
            }
            ads::LoadBannerAds();
            view->ButtonNextOnShow(false);
            view->SetUpCurrentConfig();
            view->SpawnQuestion();
        },
        "next_guess");
}

}  // namespace game
