#pragma once
// Two-finger pinch zoom of the map camera: spreading the fingers makes the orthographic size
// smaller (zoom in), pinching them together larger, by zoomSpeed per pixel, kept within 1 to
// 120. On a desktop the mouse wheel zooms the same way, by wheelSpeed per notch. Zoom changes
// only the size, never the camera's position. Only while the home screen shows the map: on
// another screen the fingers and the wheel are that screen's.
//
// From the keys (and a controller), while the home screen's Play could be tapped: + and - (the
// shoulder buttons) zoom by a step, 0 goes back to the size the map had; zoomed in, the arrows
// (D-pad, stick) pan the camera, within the map around where the zoom began.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/WorldOwned.h"

namespace game {

class Zoom : public engine::Component {
public:
    static constexpr float kMinSize = 1;
    static constexpr float kMaxSize = 120;
    // From the first frame with two touches until the first frame with none.
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool IsZooming = false;
    };
    static bool& IsZooming() { return WorldOwned<Shared>().IsZooming; }

    void Active(float increment);

    float zoomSpeed = 0.05f;
    float wheelSpeed = 2.0f;
    float keyStep = 0.2f;   // of the size, a press
    float panSpeed = 1.0f;  // sizes a second

protected:
    void Update() override;

private:
    void UpdateKeys();
    // The home screen, whose map this is, is shown (a popup may lie over it).
    bool MapInView() const;
    float homeSize_ = 0;      // the size before any zoom, once known
    engine::Vector3 anchor_;  // where the camera was when the zoom went in
    bool zoomedIn_ = false;
    void OnDestroy() override { IsZooming() = false; }
};

}  // namespace game
