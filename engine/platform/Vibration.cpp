#include "engine/platform/Vibration.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceService.h"

namespace engine {

Vibration& Vibration::Device() {
    return detail::DeviceService<Vibration, DesktopVibration>();
}

void DesktopVibration::Pulse(int milliseconds) {
    Log::Debug("vibration: a {} ms pulse (this machine has no motor)", milliseconds);
}

void DesktopVibration::Cancel() {
    Log::Debug("vibration: cancelled");
}

}  // namespace engine
