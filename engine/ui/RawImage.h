#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture on a canvas, showing the part of it given by uvRect (0..1 y-up). A rectangle reaching
// past 0..1 repeats the texture, so moving uvRect each frame scrolls a pattern endlessly.
class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv) { uvRect_ = uv; }

    // Sizes the rectangle to the texture's pixels covered by uvRect.
    void SetNativeSize();

    // The texture has no transparent pixels: at full alpha it is copied without blending, which
    // the software renderer does several times faster (a full-screen background).
    bool opaqueTexture() const { return opaqueTexture_; }
    void SetOpaqueTexture(bool opaque) { opaqueTexture_ = opaque; }

    void Draw(const DrawContext& context) override;

private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
    bool opaqueTexture_ = false;
};

}  // namespace engine::ui
