#pragma once
// The first level's flag: painting starts with the palette in its template order, no idle hand,
// and the guided tutorial (until it is done).

#include "game/painting/FirstTutorialController.h"
#include "game/painting/Flag.h"

namespace game {

class TutorialFlag : public Flag {
public:
    void HandlePaintState() override;
    void HandleDefaultState() override;

    engine::Ref<FirstTutorialController> _firstTutorial;
};

}  // namespace game
