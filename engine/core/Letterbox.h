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

// The first window of a game drawn `width` x `height`, on a display whose usable area (without
// panels and docks) is `usable`: the largest window of that shape that leaves a margin all
// round for its title bar and frame, centred in the area. The usable area is in the window
// system's own units, so a high-DPI display that counts in scaled points gets a window of the
// same physical size as an unscaled one. With no usable area, `width` x `height` at its corner.
inline CanvasArea FitWindow(const CanvasArea& usable, int width, int height) {
    if (usable.width <= 0 || usable.height <= 0 || width <= 0 || height <= 0)
        return {usable.x, usable.y, width, height};
    const int margin =
        std::max(32, static_cast<int>(std::lround(static_cast<float>(usable.height) * 0.04f)));
    const double shape = static_cast<double>(width) / height;
    const double roomWidth = std::max(1, usable.width - 2 * margin);
    const double roomHeight = std::max(1, usable.height - 2 * margin);
    const double fittedHeight = std::min(roomHeight, roomWidth / shape);
    const int h = std::max(1, static_cast<int>(std::floor(fittedHeight)));
    const int w = std::max(1, static_cast<int>(std::floor(fittedHeight * shape)));
    return {usable.x + (usable.width - w) / 2, usable.y + (usable.height - h) / 2, w, h};
}

}  // namespace engine
