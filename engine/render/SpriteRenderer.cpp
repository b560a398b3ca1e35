#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

void SpriteRenderer::GetWorldCorners(Vector2 out[4]) const {
    const Vector2 size = sprite_.worldSize();
    float x0 = -sprite_.pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite_.pivot.y * size.y, y1 = y0 + size.y;
    if (flipX_) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        y0 = -y0;
        y1 = -y1;
    }
    const Transform* t = transform();
    const Vector2 origin = t->position().xy();
    const Vector2 ax = t->TransformVector(Vector3::right).xy();
    const Vector2 ay = t->TransformVector(Vector3::up).xy();
    auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
    out[0] = at(x0, y0);
    out[1] = at(x0, y1);
    out[2] = at(x1, y1);
    out[3] = at(x1, y0);
}

void SpriteRenderer::AddDrawState(StateHash& hash) const {
    hash.Add(sprite_.texture.get()).Add(sprite_.rect).Add(sprite_.pivot).Add(sprite_.pixelsPerUnit);
    hash.Add(color_).Add(flipX_).Add(flipY_);
}

void SpriteRenderer::Draw(Graphics& graphics, const CameraView& view) {
    if (!sprite_ || color_.a <= 0) {
        return;
    }
    Vector2 corners[4];
    GetWorldCorners(corners);
    for (Vector2& corner : corners) {
        corner = view.ToScreen(corner);
    }
    graphics.DrawTexture(*sprite_.texture, sprite_.uv(), corners, color_);
}

}  // namespace engine
