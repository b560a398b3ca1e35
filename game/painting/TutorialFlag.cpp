#include "game/painting/TutorialFlag.h"

#include "engine/core/Log.h"

namespace game {

void TutorialFlag::HandleDefaultState() {
    Flag::HandleDefaultState();
    _firstTutorial->ResetTutorial();
}

void TutorialFlag::HandlePaintState() {
    StartPainting();  // in template order: no shuffle, no idle hand
    engine::Log::Error("+++++++++++++++++++ TUTORIAL");
    _firstTutorial->DoTutorial();
}

}  // namespace game
