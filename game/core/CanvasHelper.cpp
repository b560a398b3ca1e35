#include "game/core/CanvasHelper.h"

namespace game {

namespace {

struct Edges {
    float left, bottom, right, top;
};

Edges WorldEdges(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

}  // namespace

bool CanvasHelper::CheckIsPivotInside(const engine::RectTransform& rectTransform1,
                                      const engine::RectTransform& rectTransform2) {
    const engine::Vector3 pivot = rectTransform1.position();
    const Edges area = WorldEdges(rectTransform2);
    return pivot.x >= area.left && pivot.x <= area.right && pivot.y >= area.bottom &&
           pivot.y <= area.top;
}

bool CanvasHelper::CheckRectsOverlapping(const engine::RectTransform& rect1,
                                         const engine::RectTransform& rect2) {
    const Edges r1 = WorldEdges(rect1);
    const Edges r2 = WorldEdges(rect2);
    return r1.left <= r2.right && r1.right >= r2.left && r1.bottom <= r2.top && r1.top >= r2.bottom;
}

}  // namespace game
