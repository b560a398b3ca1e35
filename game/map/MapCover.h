#pragma once
// Switches the map's camera off while a screen that hides the whole map is on: the map is then
// neither drawn nor pinch-zoomed behind it, and a frame of such a screen costs only its own
// drawing. The layout puts it on the camera's object and lists the covering screens (opaque and
// full-screen). The camera comes back in the frame in which the last of them goes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/core/UIView.h"

namespace game {

class MapCover : public engine::Component {
public:
    std::vector<engine::Ref<UIView>> coveringViews;

protected:
    void Awake() override;
    // After the frame's handlers and routines, before it is drawn.
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
