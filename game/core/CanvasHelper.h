#pragma once
// Rectangle tests for screen-space overlay elements, whose world space is the screen's.

#include "engine/core/RectTransform.h"

namespace game {

class CanvasHelper {
public:
    // The first rectangle's pivot, as a screen point, lies inside the second rectangle.
    static bool CheckIsPivotInside(const engine::RectTransform& rectTransform1,
                                   const engine::RectTransform& rectTransform2);
    // The rectangles overlap; touching edges count.
    static bool CheckRectsOverlapping(const engine::RectTransform& rect1,
                                      const engine::RectTransform& rect2);
};

}  // namespace game
