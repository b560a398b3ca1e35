#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SoftMask.h"

namespace engine::ui {
namespace {

// Canvas units per sprite pixel: sprites are authored at 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100;

// A sprite at 50 pixels per unit gives 2 canvas units per pixel, so 200 pixels span 400 units. A
// density of zero or less falls back to 1.
float UnitsPerPixel(const Sprite& sprite) {
    return sprite.pixelsPerUnit > 0 ? kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
}

// Both rectangles are normalised, `part` relative to `whole`: the left half of {0.5, 0, 0.5, 1} is
// {0.5, 0, 0.25, 1}.
Rect SubRect(const Rect& whole, const Rect& part) {
    return {whole.x + part.x * whole.width, whole.y + part.y * whole.height,
            part.width * whole.width, part.height * whole.height};
}

// Radial fills are drawn as one batch each; the buffers are shared by every image.
FanBatch& SharedBatch() {
    // One batch serves all images, so each Add in this code is followed at once by its Draw.
    static FanBatch batch;
    return batch;
}

// Rays cast from the centre to find a sprite's outline; enough for a smooth circle.
constexpr int kSilhouetteRays = 48;
constexpr int kSilhouetteSteps = 64;

}  // namespace

void Image::SetNativeSize() {
    // Also keeps the -1 sizes that preferredSize returns without a sprite from reaching the
    // rectangle.
    if (!sprite_ || !rectTransform())
        return;
    rectTransform()->SetSize(preferredSize());
}

Vector2 Image::preferredSize() const {
    if (!sprite_)
        return {-1, -1};
    return sprite_.rect.size() * UnitsPerPixel(sprite_);
}

Rect Image::DrawnPart() const {
    if (!preserveAspect_ || type_ != ImageType::Simple || !sprite_ || !rectTransform()) {
        return {0, 0, 1, 1};
    }
    Vector2 size = rectTransform()->rect().size();
    // These sizes are divisors below, so a degenerate one counts as the full rectangle.
    if (sprite_.rect.height <= 0 || size.x <= 0 || size.y <= 0)
        return {0, 0, 1, 1};
    float spriteAspect = sprite_.rect.width / sprite_.rect.height;
    float rectAspect = size.x / size.y;
    Vector2 pivot = rectTransform()->pivot();
    // The rectangle is wider than the sprite, so the height is filled and the spare width split by
    // the pivot. A square sprite in a 200 x 100 rectangle gets w = 0.5, and with pivot.x 0.5
    // covers {0.25, 0, 0.5, 1}.
    if (rectAspect > spriteAspect) {
        float w = spriteAspect / rectAspect;
        return {(1 - w) * pivot.x, 0, w, 1};
    }
    float h = rectAspect / spriteAspect;
    return {0, (1 - h) * pivot.y, 1, h};
}

float Image::AlphaAt(Vector2 uv) const {
    if (!sprite_)
        return 1;
    Rect part = DrawnPart();
    // The empty bands beside an aspect-preserved sprite count as transparent.
    if (!part.Contains(uv))
        return 0;
    // Two steps: from the rectangle into the drawn part, then into the sprite's area of its
    // texture, which may hold other pictures too.
    Vector2 inSprite{(uv.x - part.x) / part.width, (uv.y - part.y) / part.height};
    Rect spriteUv = sprite_.uv();
    return sprite_.texture->AlphaAt(spriteUv.x + inSprite.x * spriteUv.width,
                                    spriteUv.y + inSprite.y * spriteUv.height);
}

bool Image::HitTest(Vector2 uv) const {
    // A threshold of 0 turns the alpha test off, so even fully transparent points hit.
    if (alphaThreshold_ <= 0 || !sprite_)
        return true;
    if (!sprite_.texture->hasAlphaMask()) {
        if (!warnedNoAlpha_) {
            Log::Warn(
                "Image '{}' hit-tests by alpha but its texture '{}' keeps no alpha mask; "
                "the whole rectangle hits",
                GetName(), sprite_.texture->name());
            warnedNoAlpha_ = true;
        }
        return true;
    }
    return AlphaAt(uv) >= alphaThreshold_;
}

void Image::Draw(const DrawContext& context) {
    Color color = DrawColor(context.alpha);
    if (color.a <= 0)
        return;
    if (context.softMask) {
        context.softMask->DrawMasked(context, *this, color);
        return;
    }
    if (!sprite_) {
        if (type_ == ImageType::Filled) {
            DrawFilled(context, color);
        } else if (context.quad.IsAxisAligned()) {
            // An opaque fill need not blend: several times faster on the software renderer.
            context.graphics.FillRect(context.quad.Bounds(), color,
                                      color.a >= 1 ? BlendMode::None : BlendMode::Alpha);
        } else {
            const Vector2 square[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            SharedBatch().Add(context.quad, {}, square, color);
            SharedBatch().Draw(context.graphics, nullptr);
        }
        return;
    }
    switch (type_) {
        case ImageType::Simple: {
            const Quad drawn = context.quad.Part(DrawnPart());
            if (const std::optional<Rect> snapped = OnePixelOff(context, drawn)) {
                context.graphics.DrawTexture(*sprite_.texture, sprite_.uv(), *snapped, color);
            } else {
                context.graphics.DrawTexture(*sprite_.texture, sprite_.uv(), drawn.corners, color);
            }
            if (outlineWidth_ > 0 && drawn.IsAxisAligned()) {
                DrawOutline(context, drawn.Bounds(), color.a);
            }
            break;
        }
        case ImageType::Sliced:
            DrawSliced(context, color);
            break;
        case ImageType::Filled:
            DrawFilled(context, color);
            break;
    }
}

std::optional<Rect> Image::OnePixelOff(const DrawContext& context, const Quad& drawn) const {
    // A picture rasterised at its rectangle's size lands a pixel wider or taller when the
    // rectangle's edges fall on fractions of a pixel: drawn as it is from the rounded top-left
    // corner, it is copied instead of stretched, several times faster on the software renderer.
    // A tiny picture stretched by one pixel is stretched on purpose.
    constexpr int kLeastPixels = 8;
    const std::array<Vector2, 4>& c = drawn.corners;
    if (!drawn.IsAxisAligned() || !(c[0].x < c[3].x) || !(c[0].y < c[1].y))
        return std::nullopt;
    const Rect uv = sprite_.uv();
    const int sourceW = static_cast<int>(std::lround(uv.width * sprite_.texture->size().x));
    const int sourceH = static_cast<int>(std::lround(uv.height * sprite_.texture->size().y));
    if (sourceW < kLeastPixels || sourceH < kLeastPixels)
        return std::nullopt;
    const float scale = context.graphics.pixelsPerUnit();
    const float screenHeight = static_cast<float>(context.graphics.height());
    const Rect bounds = drawn.Bounds();
    const auto edge = [scale](float points) {
        return static_cast<int>(std::lround(points * scale));
    };
    const int pixelLeft = edge(bounds.xMin()), pixelTop = edge(screenHeight - bounds.yMax());
    const int offX = edge(bounds.xMax()) - pixelLeft - sourceW;
    const int offY = edge(screenHeight - bounds.yMin()) - pixelTop - sourceH;
    if ((offX == 0 && offY == 0) || std::abs(offX) > 1 || std::abs(offY) > 1)
        return std::nullopt;
    const float w = static_cast<float>(sourceW) / scale, h = static_cast<float>(sourceH) / scale;
    const float top = screenHeight - static_cast<float>(pixelTop) / scale;
    return Rect{static_cast<float>(pixelLeft) / scale, top - h, w, h};
}

void Image::DrawOutline(const DrawContext& context, const Rect& picture, float alpha) const {
    const float units = rectTransform()->rect().width;
    // Converts canvas units to screen size: a width of 2 on a rectangle 100 units wide that covers
    // 150 on screen becomes 3. The same scale serves both directions, so all four sides are
    // equally thick.
    const float width =
        units > 0 ? outlineWidth_ * context.quad.Bounds().width / units : outlineWidth_;
    Color color = outlineColor_;
    color.a *= alpha;
    Graphics& g = context.graphics;
    // Outside the picture, so that none of it is covered.
    const float x0 = picture.x - width, x1 = picture.x + picture.width;
    const float y0 = picture.y - width, y1 = picture.y + picture.height;
    // These two strips include the corners and the side strips stop at the picture's edges, so a
    // translucent outline does not blend twice where they meet.
    g.FillRect({x0, y0, picture.width + 2 * width, width}, color);
    g.FillRect({x0, y1, picture.width + 2 * width, width}, color);
    g.FillRect({x0, picture.y, width, picture.height}, color);
    g.FillRect({x1, picture.y, width, picture.height}, color);
}

void Image::DrawSliced(const DrawContext& context, Color color) const {
    const SpriteBorder& border = sprite_.border;
    Vector2 size = rectTransform()->rect().size();
    if (border.empty() || size.x <= 0 || size.y <= 0) {
        context.graphics.DrawTexture(*sprite_.texture, sprite_.uv(), context.quad.corners, color);
        return;
    }
    // Edges in canvas units, shrunk together when the rectangle is smaller than both borders.
    float units = UnitsPerPixel(sprite_);
    float left = border.left * units, right = border.right * units;
    float bottom = border.bottom * units, top = border.top * units;
    float fitX = std::min(1.0f, size.x / std::max(left + right, 1e-6f));
    float fitY = std::min(1.0f, size.y / std::max(bottom + top, 1e-6f));
    const float xs[] = {0, left * fitX / size.x, 1 - right * fitX / size.x, 1};
    const float ys[] = {0, bottom * fitY / size.y, 1 - top * fitY / size.y, 1};
    const Rect& r = sprite_.rect;
    Vector2 texture = sprite_.texture->size();
    const float us[] = {r.x / texture.x, (r.x + border.left) / texture.x,
                        (r.xMax() - border.right) / texture.x, r.xMax() / texture.x};
    const float vs[] = {r.y / texture.y, (r.y + border.bottom) / texture.y,
                        (r.yMax() - border.top) / texture.y, r.yMax() / texture.y};
    // The nine parts into `corners(cell)`, the quad of a normalised cell of the rectangle.
    const auto drawParts = [&](const auto& corners, Color tint, BlendMode blend) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (row == 1 && column == 1 && !fillCenter_)
                    continue;
                Rect cell = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
                if (cell.width <= 0 || cell.height <= 0)
                    continue;
                Rect uv = Rect::MinMaxRect(us[column], vs[row], us[column + 1], vs[row + 1]);
                context.graphics.DrawTexture(*sprite_.texture, uv, corners(cell), tint, blend);
            }
        }
    };
    // The rectangle's edges on whole pixels, as the copy rounds them: a picture of that size is
    // copied as it is, without blending and stretching.
    Renderer* renderer = Renderer::Current();
    const float scale = renderer ? renderer->pixelScale() : 1.0f;
    const Rect bounds = context.quad.Bounds();
    const float screenHeight = static_cast<float>(context.graphics.height());
    const auto edge = [scale](float points) {
        return static_cast<int>(std::lround(points * scale));
    };
    const int pixelLeft = edge(bounds.xMin()), pixelTop = edge(screenHeight - bounds.yMax());
    const int width = edge(bounds.xMax()) - pixelLeft;
    const int height = edge(screenHeight - bounds.yMin()) - pixelTop;
    if (const TexturePtr& picture = SlicePicture(context, drawParts, width, height)) {
        const int offX = picture->width() - width, offY = picture->height() - height;
        if (offX == 0 && offY == 0) {
            context.graphics.DrawTexture(*picture, Rect{0, 0, 1, 1}, context.quad.corners, color);
        } else if (std::abs(offX) <= 1 && std::abs(offY) <= 1) {
            // A pixel off (a rectangle moving by fractions of one): the picture as it is, from
            // the rounded top-left corner, rather than a stretched copy.
            const float w = static_cast<float>(picture->width()) / scale;
            const float h = static_cast<float>(picture->height()) / scale;
            const float x = static_cast<float>(pixelLeft) / scale;
            const float top = screenHeight - static_cast<float>(pixelTop) / scale;
            context.graphics.DrawTexture(*picture, Rect{x, top - h, w, h}, color);
        } else {
            context.graphics.DrawTexture(*picture, Rect{0, 0, 1, 1}, context.quad.corners, color);
        }
        return;
    }
    drawParts([&](const Rect& cell) { return context.quad.Part(cell).corners; }, color,
              BlendMode::Alpha);
}

void Image::DropSlicePicture() {
    slicePicture_.reset();
    sliceKey_ = {};
    sliceDraws_ = 0;
    sliceSteadyDraws_ = 0;
}

template <class DrawParts>
const TexturePtr& Image::SlicePicture(const DrawContext& context, const DrawParts& drawParts,
                                      int width, int height) const {
    static const TexturePtr none;
    Renderer* renderer = Renderer::Current();
    if (!renderer || !context.quad.IsAxisAligned()) {
        sliceSteadyDraws_ = 0;
        return none;
    }
    const SpriteBorder& border = sprite_.border;
    const SliceKey key{sprite_.texture.get(), sprite_.rect, border.left, border.bottom,
                       border.right,          border.top,   fillCenter_};
    if (!(key == sliceKey_)) {
        sliceKey_ = key;
        sliceDraws_ = 0;
        sliceSteadyDraws_ = 0;
        slicePicture_.reset();
    }
    if (width != sliceWidth_ || height != sliceHeight_) {
        sliceWidth_ = width;
        sliceHeight_ = height;
        sliceSteadyDraws_ = 0;
    }
    ++sliceDraws_;
    ++sliceSteadyDraws_;
    if (slicePicture_ && slicePicture_->width() == width && slicePicture_->height() == height)
        return slicePicture_;
    // Stretched, a picture within a quarter of the size asked for looks the same; beyond that
    // its corners would visibly grow or shrink.
    const auto near = [](int made, int asked) {
        return std::abs(made - asked) * 4 <= std::max(asked, 1);
    };
    const bool nearEnough = slicePicture_ && near(slicePicture_->width(), width) &&
                            near(slicePicture_->height(), height);
    // Made when the size holds for a few draws (not on every step of an animation), or, for
    // an image whose size never holds, after a few draws at whatever size it has then.
    constexpr int kSteadyDraws = 3;
    constexpr int kMaxPixels = 4096 * 4096;
    const bool make =
        sliceSteadyDraws_ >= kSteadyDraws || (!nearEnough && sliceDraws_ >= kSteadyDraws);
    if (!make || width <= 0 || height <= 0 || width * height > kMaxPixels)
        return nearEnough ? slicePicture_ : none;
    TexturePtr picture =
        renderer->CreateRenderTarget(width, height, "sliced " + sprite_.texture->name());
    if (!picture)
        return nearEnough ? slicePicture_ : none;
    slicePicture_ = std::move(picture);
    context.graphics.PushTarget(*slicePicture_);
    // The parts meet without overlapping: copied as they are, straight alpha kept.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    drawParts(
        [w, h](const Rect& cell) {
            return std::array<Vector2, 4>{Vector2{cell.xMin() * w, cell.yMin() * h},
                                          Vector2{cell.xMin() * w, cell.yMax() * h},
                                          Vector2{cell.xMax() * w, cell.yMax() * h},
                                          Vector2{cell.xMax() * w, cell.yMin() * h}};
        },
        Color::white, BlendMode::None);
    context.graphics.PopTarget();
    return slicePicture_;
}

void Image::DrawFilled(const DrawContext& context, Color color) const {
    Polygon& shape = fillShape_;
    FillShape(fill_, shape);
    // Amount 0 yields no points, and the straight path below indexes corners 0 and 2.
    if (shape.empty())
        return;
    const Texture* texture = sprite_ ? sprite_.texture.get() : nullptr;
    Rect uv = sprite_ ? sprite_.uv() : Rect{0, 0, 1, 1};
    bool straight = fill_.method == FillMethod::Horizontal || fill_.method == FillMethod::Vertical;
    if (straight && texture) {
        // A bar is one rectangle: the fast copy path rather than triangles.
        Rect part = Rect::MinMaxRect(shape[0].x, shape[0].y, shape[2].x, shape[2].y);
        // Picture and quad are cropped by the same part, so a fill of 0.25 reveals a quarter of
        // the sprite instead of squeezing it all in.
        context.graphics.DrawTexture(*texture, SubRect(uv, part), context.quad.Part(part).corners,
                                     color);
        return;
    }
    SharedBatch().Add(context.quad, uv, shape, color);
    SharedBatch().Draw(context.graphics, texture);
}

const Polygon& Image::Silhouette() const {
    bool fromSprite = sprite_ && sprite_.texture->hasAlphaMask();
    // The outline is reused while the texture and the sprite's rectangle in it are unchanged. The
    // weak pointer neither keeps a texture alive nor matches once it has expired.
    bool current = fromSprite == silhouetteOfSprite_ && !silhouette_.empty() &&
                   (!fromSprite || (silhouetteTexture_.lock() == sprite_.texture &&
                                    silhouetteRect_ == sprite_.rect));
    if (current)
        return silhouette_;
    silhouette_.clear();
    silhouetteOfSprite_ = fromSprite;
    if (!fromSprite) {
        // The centre, the four corners, then the first corner again to close the fan.
        silhouette_ = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        return silhouette_;
    }
    silhouetteTexture_ = sprite_.texture;
    silhouetteRect_ = sprite_.rect;
    Rect uv = sprite_.uv();
    auto alpha = [&](Vector2 p) {
        return sprite_.texture->AlphaAt(uv.x + p.x * uv.width, uv.y + p.y * uv.height);
    };
    const Vector2 centre{0.5f, 0.5f};
    silhouette_.push_back(centre);
    for (int ray = 0; ray <= kSilhouetteRays; ++ray) {
        // The modulo makes the extra last ray repeat ray 0 exactly, closing the outline without a
        // rounding gap.
        float angle = 2 * Mathf::PI * static_cast<float>(ray % kSilhouetteRays) / kSilhouetteRays;
        Vector2 direction{std::cos(angle), std::sin(angle)};
        // As far as the ray can go inside the square, then back in until the picture is opaque.
        float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
        // Stays 0 when no sample on the ray is opaque, which folds that point onto the centre.
        float radius = 0;
        // Searching from the edge inwards finds the outermost opaque sample, so holes and gaps
        // nearer the centre count as inside.
        for (int step = kSilhouetteSteps; step > 0; --step) {
            float r = reach * static_cast<float>(step) / kSilhouetteSteps;
            if (alpha(centre + direction * r) >= 0.5f) {
                radius = r;
                break;
            }
        }
        silhouette_.push_back(centre + direction * radius);
    }
    return silhouette_;
}

}  // namespace engine::ui
