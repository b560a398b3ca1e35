#include "game/map/Zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "game/map/MapManager.h"

namespace game {

using engine::Input;
using engine::Vector2;

void Zoom::Active(float increment) {
    engine::Camera* camera = engine::Camera::main();
    // Touches far outside any screen give an infinite or NaN step, which std::clamp lets through.
    if (!camera || !std::isfinite(increment))
        return;
    // The view before the first step in is the one 0 (or zooming all the way out) returns to.
    if (!zoomedIn_) {
        homeSize_ = camera->orthographicSize();
        anchor_ = camera->transform()->position();
    }
    camera->SetOrthographicSize(
        std::clamp(camera->orthographicSize() - increment, kMinSize, kMaxSize));
    if (!zoomedIn_ && camera->orthographicSize() < homeSize_ - 1e-3f)
        zoomedIn_ = true;
}

bool Zoom::MapInView() const {
    MapManager* map = MapManager::Instance();
    engine::GameObject* play = map ? map->ButtonPlay.Get() : nullptr;
    if (!play || !play->activeInHierarchy())
        return false;
    const auto* picture = play->GetComponent<engine::ui::Graphic>();
    const engine::ui::Canvas* canvas = picture ? picture->canvas() : nullptr;
    return canvas && canvas->enabled();
}

void Zoom::Update() {
    // Fingers and the wheel on another screen (the painting screen zooms its flag) leave the
    // map as it is.
    if (!MapInView()) {
        IsZooming() = false;
        return;
    }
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
    UpdateKeys();
}

void Zoom::UpdateKeys() {
    engine::Camera* camera = engine::Camera::main();
    MapManager* map = MapManager::Instance();
    if (!camera || !map || MapManager::IsMoving())
        return;
    const float size = camera->orthographicSize();
    engine::Transform* at = camera->transform();
    const auto* play =
        map->ButtonPlay ? map->ButtonPlay->GetComponent<engine::ui::Button>() : nullptr;
    if (!play || !engine::ui::CanPressNow(*play))
        return;
    if (Input::GetActionDown(engine::Action::ZoomIn))
        Active(size * keyStep);
    const bool out = Input::GetActionDown(engine::Action::ZoomOut);
    if (out)
        Active(-size * keyStep);
    const bool reset = Input::GetActionDown(engine::Action::ZoomReset);
    const bool pastHome = camera->orthographicSize() >= homeSize_;
    if (zoomedIn_ && (reset || (out && pastHome))) {
        // All the way out again: the map is where it was.
        camera->SetOrthographicSize(homeSize_);
        at->SetPosition(anchor_);
        zoomedIn_ = false;
        return;
    }
    if (pastHome)
        zoomedIn_ = false;  // a pinch or the wheel took it out past where it began
    if (!zoomedIn_)
        return;
    engine::ui::FocusSystem::Current().ClaimKeys();
    Vector2 pan;
    if (Input::GetAction(engine::Action::Left))
        pan.x -= 1;
    if (Input::GetAction(engine::Action::Right))
        pan.x += 1;
    if (Input::GetAction(engine::Action::Up))
        pan.y += 1;
    if (Input::GetAction(engine::Action::Down))
        pan.y -= 1;
    if (const Vector2 stick = Input::padStick(); stick != Vector2{})
        pan = stick;
    if (pan == Vector2{})
        return;
    const float now = camera->orthographicSize();
    const float step = now * panSpeed * engine::Time::unscaledDeltaTime();
    // No further from where the zoom began than the zoomed-out view reached.
    const float reach = homeSize_ - now;
    const engine::Vector3 from = at->position();
    const float x = std::clamp(from.x + pan.x * step, anchor_.x - reach, anchor_.x + reach);
    const float y = std::clamp(from.y + pan.y * step, anchor_.y - reach, anchor_.y + reach);
    at->SetPosition({x, y, from.z});
}

}  // namespace game
