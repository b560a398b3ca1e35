#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// An element's rectangle as it lands on the screen: its four world corners (bottom-left,
// top-left, top-right, bottom-right), which rotation and scale up the hierarchy may have turned
// into any parallelogram. Points inside are named by normalised coordinates (0..1 across, 0..1
// up), which is how images, fills, masks and hit tests share one description of a shape.
struct Quad {
    std::array<Vector2, 4> corners;

    static Quad Of(const RectTransform& rect);

    // The point at normalised (u, v).
    Vector2 At(Vector2 uv) const;
    // The normalised coordinates of a point; false when the quad has no area.
    bool ToLocal(Vector2 point, Vector2& uv) const;
    // The sub-quad covering normalised rectangle `part`.
    Quad Part(const Rect& part) const;
    // The smallest axis-aligned rectangle holding the quad.
    Rect Bounds() const;
    // Whether both edges stay parallel to the screen's axes (no rotation or skew).
    bool IsAxisAligned() const;
};

// A convex or star-shaped polygon in normalised coordinates; polygons[i] is drawn as a fan from
// its first vertex.
using Polygon = std::vector<Vector2>;

// Keeps the part of a convex polygon inside `clip` (Sutherland-Hodgman) in `out`, which may come
// back empty. Reuses out's storage, so clipping every frame does not allocate.
void ClipPolygon(std::span<const Vector2> polygon, const Rect& clip, Polygon& out);

// Whether a point lies inside a polygon that is a fan from its first vertex.
bool FanContains(std::span<const Vector2> fan, Vector2 point);

// The ways a filled image shows a part of itself.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where the fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: the
// corner it turns about, BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3. Radial180: the edge
// it turns about, Bottom 0, Left 1, Top 2, Right 3. Radial360: the direction it starts in from
// the centre, Bottom 0, Right 1, Top 2, Left 3.
struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;  // 0..1
    bool clockwise = true;
};

// The shown part of a filled image in normalised coordinates, into `out`: for Horizontal and
// Vertical a rectangle (four corners), for the radial methods a fan about the point it turns
// around, the angle swept proportional to amount. Empty when amount is 0.
void FillShape(const FillSettings& fill, Polygon& out);

}  // namespace engine::ui
