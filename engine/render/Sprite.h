#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Insets in texture pixels that stay unscaled when a sprite is drawn sliced (nine parts).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A picture to draw: a part of a texture, the point it hangs from, and its size in world units.
// Cheap to copy (the texture is shared). Used by SpriteRenderer in the world and by the
// interface's images.
struct Sprite {
    TexturePtr texture;
    Rect rect;                     // part of the texture, in its pixels, y-up (0,0 = bottom-left)
    Vector2 pivot{0.5f, 0.5f};     // 0..1 inside rect
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit
    SpriteBorder border;

    // The whole texture, pivot in the centre.
    static Sprite FromTexture(TexturePtr texture, float pixelsPerUnit = 100.0f);

    explicit operator bool() const { return texture != nullptr; }
    // rect as texture coordinates (0..1, y-up), ready for Graphics::DrawTexture.
    Rect uv() const;
    // Size in world units (rect size / pixelsPerUnit).
    Vector2 worldSize() const;
};

}  // namespace engine
