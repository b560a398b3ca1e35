/*
 * Works out the pixels per canvas unit and refits the canvas as soon as its scaler is enabled.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0 ||
        screen.x <= 0 || screen.y <= 0) {
        return constantScale_;
    }
    // A 2160 x 1920 screen against 1080 x 1920 gives logs 1 and 0; match 0.5 then yields 2^0.5,
    // about 1.41.
    float logWidth = std::log2(screen.x / reference_.x);
    float logHeight = std::log2(screen.y / reference_.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        CanvasSystem::Current().Fit(*canvas);
    }
}

}  // namespace engine::ui
