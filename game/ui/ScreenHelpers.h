#pragma once
// Three small components that layouts put on interface elements; each acts only on the element
// that carries it.
//
// UISafePanel fits its panel into the screen's safe area (clear of notches and rounded corners;
// the whole window on the desktop) each time it is enabled, and only when the area changed.
// ScrollRawImage moves its raw image's texture rectangle by (_x, _y) a second of game time, so a
// repeating texture scrolls endlessly and stands still while the game is paused.
// SpiningCircle turns its element by 90 degrees a second, from upright each time it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace game {

class UISafePanel : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr;
    engine::Rect lastSafeArea{0, 0, 0, 0};

    // Anchors the panel to lastSafeArea, as fractions of the screen.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
};

class ScrollRawImage : public engine::Component {
public:
    float _x = 0.0f;  // texture widths a second (layout data)
    float _y = 0.0f;
    engine::Ref<engine::ui::RawImage> _imageToScroll;

protected:
    void Awake() override;
    void Update() override;
};

class SpiningCircle : public engine::Component {
public:
    static constexpr float kHalfTurnSeconds = 2.0f;

    engine::RectTransform* _rectTransform = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
