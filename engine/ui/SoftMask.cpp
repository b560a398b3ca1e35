#include "engine/ui/SoftMask.h"

#include "engine/ui/Image.h"

namespace engine::ui {

void SoftMask::Describe(NodeParts& parts) {
    if (enabled() && GetComponent<Image>())
        parts.softMask = this;
}

void SoftMask::DrawMasked(const DrawContext& context, const Image& child, Color color) const {
    const Image* mask = GetComponent<Image>();
    if (!mask || !mask->rectTransform())
        return;
    // Everything below runs in the normalised space of the part of the mask its sprite covers.
    Quad maskQuad = Quad::Of(*mask->rectTransform()).Part(mask->DrawnPart());
    const Sprite& sprite = mask->sprite();
    const Texture* texture = sprite ? sprite.texture.get() : nullptr;
    Rect uv = sprite ? sprite.uv() : Rect{0, 0, 1, 1};

    const Polygon& silhouette = child.Silhouette();
    carried_.clear();
    for (Vector2 p : silhouette) {
        Vector2 local;
        if (!maskQuad.ToLocal(context.quad.At(p), local))
            return;
        carried_.push_back(local);
    }
    const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    bool coversMask = true;
    for (Vector2 corner : corners) coversMask = coversMask && FanContains(carried_, corner);
    if (coversMask) {
        if (texture) {
            context.graphics.DrawTexture(*texture, uv, maskQuad.corners, color);
        } else {
            batch_.Add(maskQuad, uv, corners, color);
            batch_.Draw(context.graphics, nullptr);
        }
        return;
    }
    const Rect unit{0, 0, 1, 1};
    for (std::size_t i = 1; i + 1 < carried_.size(); ++i) {
        const Vector2 triangle[] = {carried_[0], carried_[i], carried_[i + 1]};
        ClipPolygon(triangle, unit, piece_);
        batch_.Add(maskQuad, uv, piece_, color);
    }
    batch_.Draw(context.graphics, texture);
}

}  // namespace engine::ui
