#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit) {
    Sprite sprite;
    if (texture) {
        sprite.rect =
            Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    sprite.texture = std::move(texture);
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        return Rect{0, 0, 1, 1};
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return Rect{rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Vector2 Sprite::worldSize() const {
    return pixelsPerUnit > 0 ? rect.size() / pixelsPerUnit : Vector2::zero;
}

}  // namespace engine
