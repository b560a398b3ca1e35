#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine::ui {

// The screen the interface is laid out on, in output pixels: the renderer's size (540 x 960 when
// there is no renderer yet) and the safe area, the part of it clear of notches and rounded
// corners. The desktop has no such cut-outs, so the safe area is the whole screen unless a test
// or a phone build sets one. Overrides belong to the current world and go with it.
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size();
    // Dots per inch of the display the window is on; 96 when unknown (headless).
    static float dpi();

    static Rect safeArea();
    // Nullopt goes back to the whole screen.
    static void SetSafeArea(std::optional<Rect> area);
    // Pretends the screen has this size (for tests, or to preview a phone); nullopt undoes it.
    static void SetSize(std::optional<Vector2> size);
};

}  // namespace engine::ui
