#pragma once

#include "engine/ui/FanBatch.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Image;
struct DrawContext;

// Clips the images under it to the shape of the image on its own object - the paint splash that
// floods a flag layer from the tapped point and stays inside the layer's outline.
//
// How it draws, on every renderer, without stencils or custom blend modes: a masked image is not
// drawn with its own texture. Its silhouette (Image::Silhouette, a fan) is carried into the mask
// image's rectangle, each triangle is clipped to that rectangle, and the pieces are drawn with the
// MASK's texture, its uv mapped from where each vertex lands, tinted with the child's colour. The
// mask's alpha gives the outline and the child's geometry gives the extent; the child's own
// colours are replaced by its tint, so mask pictures are drawn white. When the child covers the
// whole mask, the mask's texture is drawn as one tinted rectangle.
//
// showMaskGraphic decides whether the mask's own image is drawn too; hidden, it still receives
// pointer events (an unpainted flag layer is invisible but tappable).
class SoftMask : public UIBehaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

    // Draws `child` (an image under the mask) clipped to the mask's shape, in `color`.
    void DrawMasked(const DrawContext& context, const Image& child, Color color) const;

    void Describe(NodeParts& parts) override;

private:
    bool showMaskGraphic_ = true;
    mutable FanBatch batch_;
    mutable Polygon carried_;
    mutable Polygon piece_;
};

}  // namespace engine::ui
