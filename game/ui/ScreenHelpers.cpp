#include "game/ui/ScreenHelpers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"

namespace game {

void UISafePanel::Awake() {
    rectTransform = gameObject()->rectTransform();
}

void UISafePanel::OnEnable() {
    const engine::Rect safeArea = engine::ui::Screen::safeArea();
    if (safeArea == lastSafeArea)
        return;
    lastSafeArea = safeArea;
    Refresh();
}

void UISafePanel::Refresh() {
    if (!rectTransform)
        return;
    const float width = static_cast<float>(engine::ui::Screen::width());
    const float height = static_cast<float>(engine::ui::Screen::height());
    if (width <= 0 || height <= 0)
        return;
    const engine::Rect& area = lastSafeArea;
    rectTransform->SetAnchors({area.x / width, area.y / height},
                              {(area.x + area.width) / width, (area.y + area.height) / height});
}

void ScrollRawImage::Awake() {
    _imageToScroll = gameObject()->GetComponent<engine::ui::RawImage>();
}

void ScrollRawImage::Update() {
    engine::ui::RawImage* image = _imageToScroll.Get();
    if (!image)
        return;
    engine::Rect uv = image->uvRect();
    const float dt = engine::Time::deltaTime();
    uv.x += _x * dt;
    uv.y += _y * dt;
    // Whole turns of a repeating texture look the same: kept small, the position keeps its
    // precision however long the game runs.
    uv.x -= std::floor(uv.x);
    uv.y -= std::floor(uv.y);
    image->SetUvRect(uv);
}

void SpiningCircle::Awake() {
    _rectTransform = gameObject()->rectTransform();
}

void SpiningCircle::OnEnable() {
    if (!_rectTransform)
        return;
    _rectTransform->SetLocalRotation(0);
    engine::tween::LocalRotate(_rectTransform, 180, kHalfTurnSeconds,
                               engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void SpiningCircle::OnDisable() {
    if (_rectTransform)
        engine::tween::Kill(_rectTransform);
}

}  // namespace game
