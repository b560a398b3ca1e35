#include "engine/render/WorldCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// How much of the view's size is drawn beyond each edge, so a small pan needs no redraw. A
// picture drawn ahead of a moving view has the same margin, mostly on the side it goes to: a
// wider one would cost two more screens of pixels for each of the two pictures at hand.
constexpr float kMargin = 0.25f;
// How far a picture may be shown stretched while the zoom changes, before it is drawn again.
constexpr float kMaxStretch = 1.5f;
// Frames the zoom must hold still to count as settled.
constexpr int kSettleFrames = 6;
// A moving view starts the next picture this many frames before it would leave the one shown.
constexpr int kLookAheadFrames = 2 * WorldCache::kStrips;
// What copying a pixel from the shown picture costs, next to drawing it.
constexpr float kCopyCost = 0.05f;

bool Covers(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() &&
           inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

// Frames until `view`, moving by `motion` a frame, leaves `covered` (a large number if it stays).
float FramesLeft(const Rect& covered, const Rect& view, Vector2 motion) {
    float frames = 1e9f;
    if (motion.x > 0)
        frames = std::min(frames, (covered.xMax() - view.xMax()) / motion.x);
    if (motion.x < 0)
        frames = std::min(frames, (view.xMin() - covered.xMin()) / -motion.x);
    if (motion.y > 0)
        frames = std::min(frames, (covered.yMax() - view.yMax()) / motion.y);
    if (motion.y < 0)
        frames = std::min(frames, (view.yMin() - covered.yMin()) / -motion.y);
    return frames;
}

}  // namespace

bool WorldCache::Holds(const WorldRenderer& r) const {
    return !r.cachesSubtree() && r.transform()->IsChildOf(transform());
}

std::uint64_t WorldCache::SubtreeFingerprint() const {
    StateHash hash;
    for (const WorldRenderer* r : detail::EnabledWorldRenderers()) {
        if (Holds(*r)) {
            hash.Add(r->Fingerprint());
        }
    }
    return hash.value();
}

void WorldCache::RememberParts() {
    parts_.clear();
    for (const WorldRenderer* r : detail::EnabledWorldRenderers()) {
        if (Holds(*r)) {
            parts_[r] = {r->Fingerprint(), r->WorldBounds()};
        }
    }
}

std::optional<Rect> WorldCache::ChangedArea(const Rect& within) {
    bool known = true, any = false;
    Rect area;
    auto add = [&](std::optional<Rect> bounds) {
        if (!bounds) {
            known = false;
            return;
        }
        bounds = bounds->Intersection(within);
        if (bounds->width <= 0 || bounds->height <= 0) {
            return;  // off the picture
        }
        area = any ? Union(area, *bounds) : *bounds;
        any = true;
    };
    for (auto& [r, part] : parts_) part.seen = false;
    for (const WorldRenderer* r : detail::EnabledWorldRenderers()) {
        if (!Holds(*r)) {
            continue;
        }
        const std::uint64_t fingerprint = r->Fingerprint();
        auto [at, added] = parts_.try_emplace(r);
        Part& part = at->second;
        if (added || part.fingerprint != fingerprint) {
            if (!added)
                add(part.bounds);
            part.fingerprint = fingerprint;
            part.bounds = r->WorldBounds();
            add(part.bounds);
        }
        part.seen = true;
    }
    for (auto at = parts_.begin(); at != parts_.end();) {
        if (at->second.seen) {
            ++at;
        } else {
            add(at->second.bounds);
            at = parts_.erase(at);
        }
    }
    if (!known) {
        return std::nullopt;
    }
    return area;
}

void WorldCache::RedrawArea(Graphics& graphics, const Picture& picture, Rect area) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !picture.texture) {
        return;
    }
    // A couple of pixels more, for the rounding of the clip and of the edges drawn.
    const Vector2 low = picture.drawnWith.ToScreen(area.min()) - Vector2{2, 2};
    const Vector2 high = picture.drawnWith.ToScreen(area.max()) + Vector2{2, 2};
    const Rect pixels = Rect::MinMaxRect(std::floor(low.x), std::floor(low.y), std::ceil(high.x),
                                         std::ceil(high.y));
    graphics.PushTarget(*picture.texture);
    graphics.SetPictureId(++lastPictureId_);
    graphics.PushClipRect(pixels);
    graphics.FillRect(pixels, backdrop(), BlendMode::None);
    renderer->DrawWorldRenderers(graphics, picture.drawnWith, transform());
    graphics.PopClipRect();
    graphics.SetPictureId(0);
    graphics.PopTarget();
}

void WorldCache::Draw(Graphics& graphics, const CameraView& view) {
    const Vector2 screen{static_cast<float>(graphics.width()),
                         static_cast<float>(graphics.height())};
    const Vector2 low = view.ToWorld(Vector2::zero), high = view.ToWorld(screen);
    const Rect shown = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    const std::uint64_t fingerprint = SubtreeFingerprint();
    // While the zoom changes (a pinch) the picture is shown stretched, and drawn again once the
    // zoom holds still for a frame or the stretch would show.
    const bool zoomed = view.scale != shown_.scale;
    steadyFrames_ = view.scale == lastScale_ ? steadyFrames_ + 1 : 0;
    lastScale_ = view.scale;
    const bool zooming = zoomed && steadyFrames_ < kSettleFrames;
    const float stretch = shown_.scale > 0 ? view.scale / shown_.scale : 0;
    const bool overStretched = stretch > kMaxStretch || stretch < 1 / kMaxStretch;
    const Vector2 motion = shown.center() - lastCentre_;
    lastCentre_ = shown.center();
    // A view on its way somewhere (the camera gliding) gets a picture that reaches ahead of it:
    // its margin lies mostly where the view goes, so the next redraw comes later.
    auto lead = [&](float margin) {
        if (motion.x == 0 && motion.y == 0)
            return Vector2{0, 0};
        const Vector2 way = motion.normalized() * (margin * 0.9f);
        return Vector2{way.x * shown.width, way.y * shown.height};
    };

    bool stale = dirty_ || !shown_.texture || (zoomed && (!zooming || overStretched)) ||
                 !Covers(shown_.covered, shown);
    if (!stale && fingerprint != fingerprint_) {
        // A few renderers changed (a country recoloured): only their area is drawn again, in
        // the picture shown and in the one under way.
        fingerprint_ = fingerprint;
        orderStale_ = true;
        const std::optional<Rect> changed =
            ChangedArea(drawing_ ? Union(shown_.covered, next_.covered) : shown_.covered);
        if (!changed || changed->width * changed->height > shown.width * shown.height) {
            stale = true;
        } else {
            RedrawArea(graphics, shown_, *changed);
            if (drawing_)
                RedrawArea(graphics, next_, *changed);
        }
    }
    if (stale) {
        // Nothing valid to show: the whole picture now.
        if (Begin(view, shown, lead(kMargin), false) && DrawStrips(graphics, Mathf::Infinity)) {
            std::swap(shown_, next_);
        }
        fingerprint_ = fingerprint;
        RememberParts();
        dirty_ = false;
    } else if (zoomed) {
        drawing_ = false;  // a picture for the old zoom would be stale before it is shown
    } else {
        const float framesLeft = FramesLeft(shown_.covered, shown, motion);
        if (!drawing_ && framesLeft < kLookAheadFrames) {
            Begin(view, shown, lead(kMargin), true);
        }
        if (drawing_) {
            // The work left spread evenly over the frames before the view would leave the shown
            // picture, a frame ahead.
            const float frames = std::max(1.0f, std::floor(framesLeft) - 1);
            if (DrawStrips(graphics, remainingWork_ / frames) && Covers(next_.covered, shown)) {
                std::swap(shown_, next_);
            }
        }
    }
    if (!shown_.texture) {
        return;
    }
    const Vector2 bottomLeft = view.ToScreen(shown_.covered.min());
    const Vector2 topRight = view.ToScreen(shown_.covered.max());
    const Vector2 textureSize = shown_.texture->size();
    graphics.DrawTexture(
        *shown_.texture,
        Rect{0, 0, shown_.pixels.x / textureSize.x, shown_.pixels.y / textureSize.y},
        Rect::MinMaxRect(bottomLeft.x, bottomLeft.y, topRight.x, topRight.y), Color::white,
        backdrop_ ? BlendMode::None : BlendMode::Alpha);
}

void WorldCache::WhileCovered() {
    // A picture under way would be stale by the time the world shows again.
    drawing_ = false;
    next_.texture.reset();
}

bool WorldCache::Begin(const CameraView& view, Rect shown, Vector2 lead, bool fromShown) {
    drawing_ = false;
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        return false;
    }
    // One picture pixel per screen pixel, so showing it is a plain copy.
    const float pixelsPerUnit = view.scale * renderer->pixelScale();
    // Both pictures are of one size (give or take the rounding of a zoom), so the spare one is
    // drawn into again rather than made anew: making one costs as much as drawing a few strips.
    const int width = static_cast<int>(std::ceil(shown.width * (1 + 2 * kMargin) * pixelsPerUnit));
    const int height =
        static_cast<int>(std::ceil(shown.height * (1 + 2 * kMargin) * pixelsPerUnit));
    constexpr int kSlack = 2;
    if (!next_.texture || next_.texture->width() < width || next_.texture->height() < height ||
        next_.texture->width() > width + kSlack || next_.texture->height() > height + kSlack) {
        next_.texture = renderer->CreateRenderTarget(width + kSlack, height + kSlack,
                                                     "world cache of " + GetName());
        if (!next_.texture) {
            return false;
        }
    }
    next_.pixels = {static_cast<float>(width), static_cast<float>(height)};
    const Vector2 size = next_.pixels / pixelsPerUnit;
    Vector2 low = shown.center() + lead - size / 2;
    // Where the shown picture overlaps the next one, it is copied rather than drawn again: the
    // next one is moved by a fraction of a pixel so that the two pixel grids line up.
    copied_ = Rect{};
    if (fromShown && shown_.texture && shown_.drawnWith.scale == pixelsPerUnit) {
        const Vector2 offset = (shown_.covered.min() - low) * pixelsPerUnit;
        shift_ = {std::round(offset.x), std::round(offset.y)};
        low = shown_.covered.min() - shift_ / pixelsPerUnit;
        copied_ = Rect{shift_.x, shift_.y, shown_.pixels.x, shown_.pixels.y}.Intersection(
            Rect{0, 0, next_.pixels.x, next_.pixels.y});
    }
    next_.covered = Rect::MinMaxRect(low.x, low.y, low.x + size.x, low.y + size.y);
    next_.scale = view.scale;
    next_.drawnWith = CameraView{low + size / 2, next_.pixels / 2, pixelsPerUnit};
    next_.id = ++lastPictureId_;
    // What each strip costs, counted in pixels drawn (a copied one costs a small part of that).
    remainingWork_ = 0;
    for (int strip = 0; strip < kStrips; ++strip) {
        const Rect band = Strip(strip);
        const Rect copy = copied_.Intersection(band);
        const float copiedArea = copy.width * copy.height;
        stripWork_[strip] = band.width * band.height - copiedArea * (1 - kCopyCost);
        remainingWork_ += stripWork_[strip];
    }
    orderStale_ = true;
    nextStrip_ = 0;
    drawing_ = true;
    return true;
}

Rect WorldCache::Strip(int strip) const {
    // Whole rows, so neighbouring strips neither overlap nor leave a gap.
    const float bottom = std::round(next_.pixels.y * static_cast<float>(strip) / kStrips);
    const float top = std::round(next_.pixels.y * static_cast<float>(strip + 1) / kStrips);
    return Rect{0, bottom, next_.pixels.x, top - bottom};
}

void WorldCache::DrawPart(Graphics& graphics, const Rect& part) {
    if (part.width <= 0 || part.height <= 0) {
        return;
    }
    // The part in the world, a couple of pixels more for the edges drawn: what lies wholly outside
    // it is not visited at all.
    const Vector2 low = next_.drawnWith.ToWorld(part.min() - Vector2{2, 2});
    const Vector2 high = next_.drawnWith.ToWorld(part.max() + Vector2{2, 2});
    const Rect reach = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    graphics.PushClipRect(part);
    graphics.FillRect(part, backdrop(), BlendMode::None);
    for (const Item& item : order_) {
        if (!item.bounds || item.bounds->Overlaps(reach))
            item.renderer->Draw(graphics, next_.drawnWith);
    }
    graphics.PopClipRect();
}

bool WorldCache::DrawStrips(Graphics& graphics, float work) {
    Renderer* renderer = Renderer::Current();
    if (!drawing_ || !renderer) {
        drawing_ = false;
        return false;
    }
    graphics.PushTarget(*next_.texture);
    graphics.SetPictureId(next_.id);
    if (nextStrip_ == 0 && work >= remainingWork_ && copied_.width <= 0) {
        // All at once: one pass, each renderer visited once.
        graphics.Clear(backdrop());
        renderer->DrawWorldRenderers(graphics, next_.drawnWith, transform());
        nextStrip_ = kStrips;
        remainingWork_ = 0;
    }
    if (nextStrip_ < kStrips && orderStale_) {
        order_.clear();
        for (WorldRenderer* r : renderer->WorldRenderersInOrder(transform())) {
            const auto part = parts_.find(r);
            order_.push_back({r, part != parts_.end() ? part->second.bounds : std::nullopt});
        }
        orderStale_ = false;
    }
    const Vector2 textureSize = shown_.texture ? shown_.texture->size() : Vector2{1, 1};
    for (float done = 0; nextStrip_ < kStrips && (done == 0 || done < work); ++nextStrip_) {
        const Rect band = Strip(nextStrip_);
        const Rect copy = copied_.Intersection(band);
        if (copy.width > 0 && copy.height > 0) {
            // The rows the shown picture already holds, copied as they are.
            const Rect from{(copy.x - shift_.x) / textureSize.x,
                            (copy.y - shift_.y) / textureSize.y, copy.width / textureSize.x,
                            copy.height / textureSize.y};
            graphics.DrawTexture(*shown_.texture, from, copy, Color::white, BlendMode::None);
            // The rest of the band: below and above the copy, then beside it.
            DrawPart(graphics,
                     Rect::MinMaxRect(band.xMin(), band.yMin(), band.xMax(), copy.yMin()));
            DrawPart(graphics,
                     Rect::MinMaxRect(band.xMin(), copy.yMax(), band.xMax(), band.yMax()));
            DrawPart(graphics,
                     Rect::MinMaxRect(band.xMin(), copy.yMin(), copy.xMin(), copy.yMax()));
            DrawPart(graphics,
                     Rect::MinMaxRect(copy.xMax(), copy.yMin(), band.xMax(), copy.yMax()));
        } else {
            DrawPart(graphics, band);
        }
        done += stripWork_[nextStrip_];
        remainingWork_ -= stripWork_[nextStrip_];
    }
    graphics.SetPictureId(0);
    graphics.PopTarget();
    if (nextStrip_ < kStrips) {
        return false;
    }
    drawing_ = false;
    return true;
}

}  // namespace engine
