#include "game/map/Zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Input;
using engine::Vector2;

void Zoom::Active(float increment) {
    engine::Camera* camera = engine::Camera::main();
    // Touches far outside any screen give an infinite or NaN step, which std::clamp lets through.
    if (!camera || !std::isfinite(increment))
        return;
    camera->SetOrthographicSize(
        std::clamp(camera->orthographicSize() - increment, kMinSize, kMaxSize));
}

void Zoom::Update() {
    const int touches = Input::touchCount();
    if (touches == 2) {
        IsZooming() = true;
        const engine::Touch touchZero = Input::GetTouch(0);
        const engine::Touch touchOne = Input::GetTouch(1);
        const Vector2 touchZeroPrevPos = touchZero.position - touchZero.deltaPosition;
        const Vector2 touchOnePrevPos = touchOne.position - touchOne.deltaPosition;
        const float prevMagnitude = Vector2::Distance(touchZeroPrevPos, touchOnePrevPos);
        const float currentMagnitude = Vector2::Distance(touchZero.position, touchOne.position);
        Active((currentMagnitude - prevMagnitude) * zoomSpeed);
    } else if (touches == 0) {
        IsZooming() = false;
    }
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0)
        Active(wheel * wheelSpeed);
}

}  // namespace game
