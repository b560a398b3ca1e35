#pragma once
// The short haptic pulse every button and paint stroke gives, through the device's vibration
// (on a desktop, which has none, a pulse only reaches the debug log). isVibrateOn is the game's
// vibration switch: the boot sets it from the saved state and the settings popup flips it.

#include "game/core/WorldOwned.h"

namespace game {

class VibrationManager {
public:
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool isVibrateOn = true;
    };
    static bool& isVibrateOn() { return WorldOwned<Shared>().isVibrateOn; }

    // One pulse as long as the millisecond part (0 to 999) of `second`, after `delay` seconds of
    // real time when above 0; nothing while the switch is off. A running pulse is not cut short.
    static void Vibrate(float second, float delay);
    static void StopVibrate();
};

}  // namespace game
