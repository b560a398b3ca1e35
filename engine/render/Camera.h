#pragma once

// The orthographic camera that world renderers are drawn through. It looks down the z axis at
// its transform's x, y; orthographicSize is half the height of the view in world units, and the
// view's width follows the screen's aspect. Screen points are window pixels, y-up, as input reports
// them. The camera's own rotation and scale are not applied.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Where world units land on the screen for one frame: cheap to copy, precomputed for drawing.
struct CameraView {
    Vector2 centre;        // world point at the middle of the screen
    Vector2 screenCentre;  // that point on the screen
    float scale = 1;       // screen points per world unit

    Vector2 ToScreen(Vector2 world) const { return screenCentre + (world - centre) * scale; }
    Vector2 ToWorld(Vector2 screen) const { return centre + (screen - screenCentre) / scale; }
};

class Camera : public Component {
public:
    // The enabled camera tagged "MainCamera" (the first such), else the first enabled camera;
    // null when there is none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    // Kept above zero; the map clamps its zoom to its own range.
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // The screen the camera draws to, in points: the current Renderer's, else 540 x 960.
    Vector2 screenSize() const;
    float aspect() const;
    CameraView view() const;
    // The world rectangle the camera shows.
    Rect worldRect() const;

    // z passes through as the distance in front of the camera (the usual engines' convention).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace engine
