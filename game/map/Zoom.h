#pragma once
// Two-finger pinch zoom of the map camera: spreading the fingers makes the orthographic size
// smaller (zoom in), pinching them together larger, by zoomSpeed per pixel, kept within 1 to
// 120. On a desktop the mouse wheel zooms the same way, by wheelSpeed per notch. Zoom changes
// only the size, never the camera's position.

#include "engine/core/Component.h"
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

protected:
    void Update() override;
    void OnDestroy() override { IsZooming() = false; }
};

}  // namespace game
