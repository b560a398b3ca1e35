#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// The reference screen every layout of the game and the demo is drawn for: a portrait canvas of
// 1080 x 1920 units.
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
inline constexpr Vector2 kReferenceResolution{kReferenceWidth, kReferenceHeight};

enum class ScaleMode {
    ConstantPixelSize,    // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // the layout is made for referenceResolution and scaled to the screen
};

// Sets the scale of the root canvas on the same object. With ScaleWithScreenSize the scale blends
// the width ratio and the height ratio of the screen to the reference resolution in log space:
// match 0 follows the width, 1 the height, 0.5 their geometric mean. The game lays out its
// screens for kReferenceResolution.
class CanvasScaler : public UIBehaviour {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution) { reference_ = resolution; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float scale) { constantScale_ = scale; }

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(Vector2 screen) const;

protected:
    void OnEnable() override;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_ = kReferenceResolution;
    float match_ = 0;
    float constantScale_ = 1;
};

}  // namespace engine::ui
