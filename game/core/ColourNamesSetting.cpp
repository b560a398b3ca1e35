#include "game/core/ColourNamesSetting.h"

#include "engine/platform/Prefs.h"

namespace game {

bool ColourNamesSetting::IsOn() {
    return engine::Prefs::GetInt(KEY, 0) != 0;
}

void ColourNamesSetting::Set(bool on) {
    if (on == IsOn()) {
        return;
    }
    engine::Prefs::SetInt(KEY, on ? 1 : 0);
    Changed.Invoke();
}

}  // namespace game
