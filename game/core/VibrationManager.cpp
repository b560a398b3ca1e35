#include "game/core/VibrationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Vibration.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

int MillisecondPart(float second) {
    return static_cast<int>(std::max(0L, std::lround(second * 1000.0f)) % 1000);
}

}  // namespace

void VibrationManager::Vibrate(float second, float delay) {
    if (!isVibrateOn()) {
        return;
    }
    const int milliseconds = MillisecondPart(second);
    if (delay > 0) {
        engine::tween::DelayedCall(delay, [milliseconds] {
            engine::Vibration::Device().Pulse(milliseconds);
        }).SetUpdate(true);
    } else {
        engine::Vibration::Device().Pulse(milliseconds);
    }
}

void VibrationManager::StopVibrate() {
    engine::Vibration::Device().Cancel();
}

}  // namespace game
