#pragma once
// The flag quiz: a country's flag and four country names, one of them right. The answers fade
// in (locked for the first 2.75 s), then a time bar empties; a right answer turns green, moves
// to the middle, gets its tick and brings up Next; a wrong answer or the bar running out shows
// the wrong mark and, a second later, the popup that replays or skips the question. A hint,
// paid for with a rewarded video, hides two of the three wrong answers.
//
// The questions follow the catalogue from the saved country (FlagPuzzleData.currentCountryId),
// wrapping after the last one; the saved country moves on only with Next or Skip, so reopening
// the quiz or the game asks the same country again, its answers in a new order. The wrong
// answers are three neighbouring catalogue entries drawn at random.
//
// The scene's layout fills the fields: the four slots are where it puts the answer buttons
// under answerGroup; answerTempHold (the same rectangle, drawn above) holds them while they
// animate. Init listens to Back, Settings, Hint and Next; the answers listen to themselves.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ConfigManager.h"
#include "game/core/UIView.h"
#include "game/quiz/ItemAnswer.h"

namespace game {

class FlagPuzzleView : public UIView {
public:
    static constexpr float kEntrySeconds = 2.75f;  // answers locked while they fade in
    static constexpr float kNextShownY = -1600;  // Next's height from the top, slid in (1920 high)
    static constexpr float kNextHiddenOffset = -320;  // below the screen by this much, slid out

    void Init() override;
    void Show() override;

    void NextQuestion();
    void ReplayQuestion();
    void AnswerRight();
    void AnswerWrong();
    void ButtonNextOnShow(bool isShow);

    void SpawnQuestion();
    std::vector<const CountryConfig*> getCountryConfigRandom();
    void SetUpQuestion();
    void BlinkAnswer();
    void CountDown();
    void SetUpCurrentConfig();
    void Hint();
    void KillShowTween();
    void GetAnswerPosition();
    void UIAnimation();

    // For the scenarios and tests: the question's country and its four answers in slot order.
    int currentCountry() const { return currentCountryId; }
    const std::vector<const CountryConfig*>& answers() const { return answerCountryList; }

    engine::Ref<engine::ui::Button> btnBack;
    engine::Ref<engine::ui::Button> btnSetting;
    engine::Ref<engine::ui::Button> btnHint;
    engine::Ref<engine::ui::Button> btnNext;
    float timeSliding = 12;
    engine::Ref<engine::ui::Image> slidingTimeBar;
    engine::Ref<engine::ui::Image> flagImg;
    engine::Ref<engine::GameObject> questionObj;
    engine::Ref<engine::GameObject> wrongObj;
    engine::Ref<engine::RectTransform> answerGroup;
    engine::Ref<engine::RectTransform> answerTempHold;
    std::vector<engine::Ref<ItemAnswer>> answerItemList;
    // A country's whole flag by ID, for a country whose catalogue entry has no picture yet.
    std::function<engine::Sprite(int countryId)> fullFlagPicture;

private:
    void OnBackClick();
    void OnSettingClick();
    void OnHintClick();
    void OnNextClick();
    float ScreenHeight() const;
    // The answer button of `slot` under answerTempHold, at its slot; null when it is gone.
    ItemAnswer* HoldAnswer(std::size_t slot);
    void ScaleQuestionGraphics(float question, float solved, float duration);

    std::shared_ptr<const CountryConfigCollection> countryConfig;
    std::vector<engine::Vector2> answerPosList;
    int currentCountryId = 1;
    const CountryConfig* currentConfig = nullptr;
    std::vector<const CountryConfig*> answerCountryList;
    engine::Vector2 centerPos;
    engine::Ref<ItemAnswer> currentItemAnswer;
    // Where the top buttons rest: each showing slides them in from the mirrored side.
    std::vector<std::pair<engine::Ref<engine::ui::Button>, float>> topButtonsRestX;
    // Next takes one tap per right answer.
    bool nextOnShow = false;

    engine::TweenHandle countDownTween;
    engine::TweenHandle delayCall;
    engine::TweenHandle delayButtonNextShow;
    engine::TweenHandle answerRightTween;
    engine::TweenHandle blinkTween;
    engine::TweenHandle showWrongTween;
    engine::TweenHandle greenTickTween;
    std::vector<engine::TweenHandle> topButtonTweens;
};

}  // namespace game
