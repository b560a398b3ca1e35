#include "game/quiz/PopUpWrongFlagPuzzle.h"

#include "game/ads/AdCalls.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/quiz/FlagPuzzleView.h"

namespace game {

void PopUpWrongFlagPuzzle::Init() {
    UIView::Init();
    for (const auto& [button, handler] :
         {std::pair{btnReplay, &PopUpWrongFlagPuzzle::OnReplayClick},
          std::pair{btnSkip, &PopUpWrongFlagPuzzle::OnSkipClick}}) {
        if (button) {
            button->onClick.RemoveListener({this, handler});
            button->onClick.AddListener({this, handler});
        }
    }
    flagPuzzleView = UIManager::Instance()->GetView<FlagPuzzleView>();
}

void PopUpWrongFlagPuzzle::SkipOnClick() {
    if (flagPuzzleView) {
        flagPuzzleView->NextQuestion();
    }
}

void PopUpWrongFlagPuzzle::Replay() {
    if (flagPuzzleView) {
        flagPuzzleView->ReplayQuestion();
    }
}

void PopUpWrongFlagPuzzle::OnReplayClick() {
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [popup = engine::Ref<PopUpWrongFlagPuzzle>(this)] {
            if (!popup) {
                return;
            }
            ads::HideMRECs();
            popup->Hide();
            popup->Replay();
        },
        "replay_guess");
}

void PopUpWrongFlagPuzzle::OnSkipClick() {
    PlaySfx(Sounds::Click);
    ads::ShowRewardVideo([popup = engine::Ref<PopUpWrongFlagPuzzle>(this)] {
        if (!popup) {
            return;
        }
        ads::HideMRECs();
        popup->Hide();
        popup->SkipOnClick();
    });
}

}  // namespace game
