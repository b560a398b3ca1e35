#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Graphics;
}

namespace engine::ui {

class Canvas;
class SoftMask;

// What a graphic is drawn with, handed to it by the canvas walk.
struct DrawContext {
    Graphics& graphics;
    Quad quad;                           // the element's rectangle on screen
    float alpha = 1;                     // the canvas groups above, multiplied
    const SoftMask* softMask = nullptr;  // the shape it is clipped to, if any
};

// The base of everything an interface element draws: a colour and whether pointer events may land
// on it. The tint is a second colour the button transitions fade (the element's own colour stays
// as the game set it); both multiply what is drawn.
class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Receives pointer events and blocks them from what lies beneath.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // The canvas it is drawn on (the nearest above), or null.
    Canvas* canvas() const;

    // Whether a point of the element's rectangle (normalised, see Quad) counts as a hit; the
    // walk has already checked that it lies inside.
    virtual bool HitTest(Vector2 uv) const {
        (void)uv;
        return true;
    }
    virtual void Draw(const DrawContext& context) = 0;

    void Describe(NodeParts& parts) override {
        if (enabled() && rectTransform())
            parts.graphic = this;
    }

protected:
    // colour x tint, its alpha times the groups'.
    Color DrawColor(float groupAlpha) const;

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
