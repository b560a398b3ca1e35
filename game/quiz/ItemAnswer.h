#pragma once
// One answer button of the quiz: a country's name that reports a tap to the quiz screen and
// plays its own entry, outcome and tick animations. It hears the quiz's event bus: on a right
// answer it turns green (the right one) or loses its label and background (the others), and on
// a failed question it only stops taking taps; it registers on first enable and never leaves.
//
// The scene's layout fills the fields; the quiz screen holds the four buttons in slot order and
// renames each after the country it shows, so the scenarios can tap "FlagPuzzleView/Indonesia".

#include <any>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/core/ConfigManager.h"

namespace game {

class ItemAnswer : public engine::Component {
public:
    void Init(const CountryConfig& countryConfig, bool isRightAnswer);
    // The label and the normal background; the green one transparent.
    void Show();
    // No label and no background; the button stays as tappable as it was.
    void Hide();
    void AnswerAction();
    void LockInteractable();
    void ActiveClick(bool isCanClick);
    // Fades in after `timeDelay` seconds of real time while the label grows.
    void ShowAnimation(float timeDelay);
    // Stops the entry (and a tick on its way), the label shrunk to nothing.
    void KillAnimShow();
    // The tick grows onto the right answer; then the quiz's Next button slides in.
    void ActiveGreenTick();
    void ActiveBlinkEffect();
    void ParticlePlay();
    void NextQuestionAnim();

    bool isRightAnswer = false;
    engine::Ref<engine::ui::Text> nameCountry;
    engine::Ref<engine::ui::Button> btnAnswer;
    engine::Ref<engine::ui::Image> bgButton;
    engine::Ref<engine::ui::Image> bgGreen;
    engine::Ref<engine::GameObject> objGreenTick;
    engine::Ref<engine::ui::Shine> uIShiny;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::UIParticleBurst> winFX;
    engine::Ref<engine::ui::UIParticleBurst> touchFX;

protected:
    void OnEnable() override;

private:
    void OnClick();
    void OnAnswerAction(const std::any&) { AnswerAction(); }
    void OnInteractableLocking(const std::any&) { LockInteractable(); }

    bool wired_ = false;
    bool hidden_ = false;  // by a hint or a wrong tap, until the next Show
    engine::TweenHandle showTween;
    engine::TweenHandle FadeTween;
    engine::TweenHandle scaleTween;
    engine::TweenHandle greenTween;
    engine::TweenHandle tickTween;
    engine::SequenceHandle sequence;
};

}  // namespace game
