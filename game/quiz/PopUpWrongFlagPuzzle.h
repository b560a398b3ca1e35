#pragma once
// The popup after a wrong answer or a timeout: Replay asks the same question again after an
// interstitial chance, Skip moves on to the next country after a rewarded video (and only if
// the video's reward was earned). Both take the medium rectangle under the popup away. The quiz
// screen shows the popup.
//
// The scene's layout fills the two buttons; Init listens to them and finds the quiz screen.

#include "engine/ui/Button.h"
#include "game/core/UIView.h"
#include "game/quiz/FlagPuzzleView.h"

namespace game {

class PopUpWrongFlagPuzzle : public UIView {
public:
    void Init() override;
    // The quiz's next question, or the same one again, with no ad and the popup left open.
    void SkipOnClick();
    void Replay();

    engine::Ref<engine::ui::Button> btnReplay;
    engine::Ref<engine::ui::Button> btnSkip;

private:
    void OnReplayClick();
    void OnSkipClick();

    engine::Ref<FlagPuzzleView> flagPuzzleView;
};

}  // namespace game
