#pragma once
// Where a game of one orientation draws inside a window of any shape: a portrait game keeps its
// canvas no wider than `widestAspect` (width / height) and centres it, with bars on both sides;
// a taller window is used whole (phones are taller than the reference screen). The renderer
// draws into this area and the input system maps the pointer through it, so both ask here.

#include <algorithm>
#include <cmath>

namespace engine {

// An area of the window in its own units, from the top-left corner.
struct CanvasArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CanvasArea&) const = default;
};

// The area of a `width` x `height` window; with `widestAspect` 0 or less, the whole window.
inline CanvasArea FitCanvas(int width, int height, float widestAspect) {
    if (widestAspect <= 0 || height <= 0 || width <= 0)
        return {0, 0, std::max(width, 0), std::max(height, 0)};
    const int widest =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * widestAspect)));
    if (width <= widest)
        return {0, 0, width, height};
    return {(width - widest) / 2, 0, widest, height};
}

}  // namespace engine
