#include "game/map/Swipe.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/map/Zoom.h"

namespace game {

using engine::Input;

bool Swipe::IsPointerOverUIObject(engine::Vector2 touchPosition) {
    return !engine::ui::EventSystem::Current().RaycastAll(touchPosition).empty();
}

void Swipe::Update() {
    if (!enable() || Zoom::IsZooming() || Input::touchCount() == 2)
        return;
    if (Input::GetMouseButtonDown(0)) {
        holdStartTime = engine::Time::time();
        isTouchUI = IsPointerOverUIObject(Input::mousePosition());
    }
    if (Input::GetMouseButtonUp(0) && engine::Time::time() - holdStartTime < kTapSeconds &&
        !isTouchUI) {
        enable() = false;
        if (onTap)
            onTap();
    }
}

}  // namespace game
