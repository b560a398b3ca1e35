#include "game/core/ColourNamesSetting.h"

#include "game/core/SavedState.h"

namespace game {

bool ColourNamesSetting::IsOn() {
    return SavedState::Get(saved::colourNamesOn);
}

void ColourNamesSetting::Set(bool on) {
    if (on == IsOn()) {
        return;
    }
    SavedState::Set(saved::colourNamesOn, on);
    Changed.Invoke();
}

}  // namespace game
