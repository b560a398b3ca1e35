#include "engine/render/WorldCache.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// How much of the view's size is drawn beyond each edge, so a small pan needs no redraw.
constexpr float kMargin = 0.25f;
// How far a picture may be shown stretched while the zoom changes, before it is drawn again.
constexpr float kMaxStretch = 1.5f;
// Frames the zoom must hold still to count as settled.
constexpr int kSettleFrames = 6;

bool Covers(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() &&
           inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

}  // namespace

std::uint64_t WorldCache::SubtreeFingerprint() const {
    StateHash hash;
    for (const WorldRenderer* r : detail::EnabledWorldRenderers()) {
        if (!r->cachesSubtree() && r->transform()->IsChildOf(transform())) {
            hash.Add(r->Fingerprint());
        }
    }
    return hash.value();
}

void WorldCache::Draw(Graphics& graphics, const CameraView& view) {
    const Vector2 screen{static_cast<float>(graphics.width()),
                         static_cast<float>(graphics.height())};
    const Vector2 low = view.ToWorld(Vector2::zero), high = view.ToWorld(screen);
    const Rect shown = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    const std::uint64_t fingerprint = SubtreeFingerprint();
    // While the zoom changes (a pinch) the picture is shown stretched, and drawn again once the
    // zoom holds still for a frame or the stretch would show.
    const bool zoomed = view.scale != scale_;
    steadyFrames_ = view.scale == lastScale_ ? steadyFrames_ + 1 : 0;
    lastScale_ = view.scale;
    const bool zooming = zoomed && steadyFrames_ < kSettleFrames;
    const float stretch = scale_ > 0 ? view.scale / scale_ : 0;
    const bool overStretched = stretch > kMaxStretch || stretch < 1 / kMaxStretch;
    const Vector2 motion = shown.center() - lastCentre_;
    lastCentre_ = shown.center();
    if (dirty_ || !picture_ || fingerprint != fingerprint_ ||
        (zoomed && (!zooming || overStretched)) || !Covers(covered_, shown)) {
        // A view on its way somewhere (the camera gliding) gets a picture that reaches ahead of
        // it: its margin lies mostly where the view goes, so the next redraw comes later.
        Vector2 lead{0, 0};
        if (motion.x != 0 || motion.y != 0) {
            lead = motion.normalized() * (kMargin * 0.8f);
            lead = {lead.x * shown.width, lead.y * shown.height};
        }
        Redraw(graphics, view, shown, lead);
        fingerprint_ = fingerprint;
        dirty_ = false;
    }
    if (!picture_) {
        return;
    }
    const Vector2 bottomLeft = view.ToScreen(covered_.min());
    const Vector2 topRight = view.ToScreen(covered_.max());
    graphics.DrawTexture(
        *picture_,
        Rect{bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y},
        Color::white);
}

void WorldCache::Redraw(Graphics& graphics, const CameraView& view, Rect shown, Vector2 lead) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        return;
    }
    // One picture pixel per screen pixel, so showing it is a plain copy.
    const float pixelsPerUnit = view.scale * renderer->pixelScale();
    const int width = static_cast<int>(std::ceil(shown.width * (1 + 2 * kMargin) * pixelsPerUnit));
    const int height =
        static_cast<int>(std::ceil(shown.height * (1 + 2 * kMargin) * pixelsPerUnit));
    if (!picture_ || picture_->width() != width || picture_->height() != height) {
        picture_ = renderer->CreateRenderTarget(width, height, "world cache of " + GetName());
        if (!picture_) {
            return;
        }
    }
    const Vector2 half{width / (2 * pixelsPerUnit), height / (2 * pixelsPerUnit)};
    const Vector2 centre = shown.center() + lead;
    covered_ = Rect::MinMaxRect(centre.x - half.x, centre.y - half.y, centre.x + half.x,
                                centre.y + half.y);
    scale_ = view.scale;

    const CameraView pictureView{centre, {width / 2.0f, height / 2.0f}, pixelsPerUnit};
    graphics.PushTarget(*picture_);
    graphics.Clear(Color::clear);
    renderer->DrawWorldRenderers(graphics, pictureView, transform());
    graphics.PopTarget();
}

}  // namespace engine
