/*
 * Finds a graphic's canvas and works out the final colour it is drawn with.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * tint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine::ui
