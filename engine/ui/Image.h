#pragma once

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/FanBatch.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // nine parts: corners unscaled, edges stretched along, centre stretched both ways
    Filled,  // only the part given by the fill settings
};

// A sprite (or, without one, a plain rectangle of its colour) on a canvas. Hits can be limited to
// the sprite's visible pixels with alphaHitTestMinimumThreshold: a point hits only where the
// sprite's alpha is at least the threshold, so taps on a transparent corner fall through to what
// lies beneath. That needs the texture's alpha kept on the CPU (TextureOptions::keepAlphaMask);
// without it every point of the rectangle hits, and a warning says so once.
class Image : public Graphic, public LayoutElement {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    // Simple images only: fit the sprite inside the rectangle without stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // A thin line of `width` canvas units drawn around the picture as drawn (a simple image, its
    // aspect preserved or not), so that a picture with white edges keeps its shape on a white
    // card. Width 0 (the default) draws none.
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    // Sliced images only: whether the centre part is drawn.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }

    const FillSettings& fill() const { return fill_; }
    FillMethod fillMethod() const { return fill_.method; }
    void SetFillMethod(FillMethod method) { fill_.method = method; }
    int fillOrigin() const { return fill_.origin; }
    void SetFillOrigin(int origin) { fill_.origin = origin; }
    float fillAmount() const { return fill_.amount; }
    void SetFillAmount(float amount) { fill_.amount = Mathf::Clamp01(amount); }
    bool fillClockwise() const { return fill_.clockwise; }
    void SetFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }

    float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaThreshold_ = threshold; }

    // Sizes the rectangle to the sprite's own size (its pixels at 100 pixels per unit).
    void SetNativeSize();
    Vector2 preferredSize() const override;

    // The sprite's alpha at a normalised point of the rectangle (0 outside the drawn sprite);
    // 1 without a sprite. For hit tests and the shine's clip.
    float AlphaAt(Vector2 uv) const;
    // The outline of the sprite's opaque part (alpha of a half or more) as a fan from the centre
    // of the rectangle, in normalised coordinates: found once per sprite by casting rays out from
    // the centre, so it suits round and blob-like pictures such as a paint splash. The whole
    // rectangle without a sprite or an alpha mask.
    const Polygon& Silhouette() const;
    bool HitTest(Vector2 uv) const override;
    void Draw(const DrawContext& context) override;

    // The normalised part of the rectangle the sprite covers (less than all when it keeps its
    // aspect).
    Rect DrawnPart() const;

    // Lets go of the picture of its nine parts (a sliced image), which is made again a few draws
    // after it shows again: a screen that hides keeps no screen-sized panels meanwhile.
    void DropSlicePicture();

private:
    void DrawSliced(const DrawContext& context, Color color) const;
    // The cached picture of the nine parts for a rectangle of `width` x `height` pixels, or
    // null: at that size once it keeps it, else the nearest one made (see DrawSliced).
    template <class DrawParts>
    const TexturePtr& SlicePicture(const DrawContext& context, const DrawParts& drawParts,
                                   int width, int height) const;
    void DrawOutline(const DrawContext& context, const Rect& picture, float alpha) const;
    // Where to copy the picture as it is when `drawn` is a pixel off its size; none otherwise.
    std::optional<Rect> OnePixelOff(const DrawContext& context, const Quad& drawn) const;
    void DrawFilled(const DrawContext& context, Color color) const;

    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    Color outlineColor_ = Color::black;
    float outlineWidth_ = 0;
    bool fillCenter_ = true;
    FillSettings fill_;
    float alphaThreshold_ = 0;
    mutable bool warnedNoAlpha_ = false;
    mutable Polygon fillShape_;  // kept so that drawing does not allocate
    mutable Polygon silhouette_;
    mutable std::weak_ptr<Texture> silhouetteTexture_;
    mutable Rect silhouetteRect_;
    mutable bool silhouetteOfSprite_ = false;
    // A sliced image is drawn from one picture of its nine parts, made at its pixel size: a
    // single plain copy instead of nine, most of them stretched. While its size changes (a button
    // breathing, a panel growing) the picture is stretched in one copy, and made anew once the
    // size holds or strays far from it.
    struct SliceKey {
        const Texture* texture = nullptr;
        Rect rect;
        float left = 0, bottom = 0, right = 0, top = 0;
        bool fillCenter = true;
        bool operator==(const SliceKey&) const = default;
    };
    mutable SliceKey sliceKey_;
    mutable int sliceWidth_ = 0, sliceHeight_ = 0;  // the size asked for last
    mutable int sliceSteadyDraws_ = 0;              // draws at that size in a row
    mutable int sliceDraws_ = 0;                    // draws of this key
    mutable TexturePtr slicePicture_;
};

}  // namespace engine::ui
