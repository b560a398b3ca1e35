#pragma once

// Draws a Sprite in the world at its transform: the sprite's pivot sits on the transform's
// position, its size is its rect in pixels over pixelsPerUnit, scaled and turned with the
// transform, tinted by color. Flipping mirrors it about the pivot.

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The sprite's corners in world space: bottom-left, top-left, top-right, bottom-right (of the
    // picture, so mirrored when flipped).
    void GetWorldCorners(Vector2 out[4]) const;

    void Draw(Graphics& graphics, const CameraView& view) override;

protected:
    void AddDrawState(StateHash& hash) const override;

private:
    Sprite sprite_;
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
