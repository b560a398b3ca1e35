#include "engine/ui/Shine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Shine::Play() {
    playing_ = true;
    progress_ = 0;
    waiting_ = 0;
}

void Shine::Stop() {
    playing_ = false;
}

void Shine::OnEnable() {
    if (playOnEnable)
        Play();
}

void Shine::Update() {
    if (!playing_)
        return;
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (waiting_ > 0) {
        waiting_ -= dt;
        return;
    }
    progress_ += duration > 0 ? dt / duration : 1;
    if (progress_ < 1)
        return;
    progress_ = 1;
    if (loop) {
        progress_ = 0;
        waiting_ = loopDelay;
    } else {
        playing_ = false;
    }
}

void Shine::DrawOver(const DrawContext& context, const Graphic& graphic) {
    if (!playing_ || waiting_ > 0 || !graphic.rectTransform())
        return;
    auto* image = dynamic_cast<const Image*>(&graphic);
    Vector2 size = graphic.rectTransform()->rect().size();
    if (size.x <= 0 || size.y <= 0)
        return;

    // Work in the rectangle's own units so the angle is true whatever its shape.
    Vector2 along{std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad)};
    Vector2 across{-along.y, along.x};
    const Vector2 corners[] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (Vector2 c : corners) {
        lo = std::min(lo, Vector2::Dot(c, along));
        hi = std::max(hi, Vector2::Dot(c, along));
    }
    float band = width * (hi - lo);
    float centre = Mathf::LerpUnclamped(lo - band / 2, hi + band / 2, progress_);
    float soft = std::clamp(softness, 0.0f, 1.0f) * band / 2;
    float reach = (hi - lo) + size.magnitude();  // long enough to cross the whole rectangle
    Vector2 middle = size / 2;
    float middleAlong = Vector2::Dot(middle, along);

    // Three strips: fade in, core, fade out; each a convex piece of the rectangle.
    const float cuts[] = {centre - band / 2, centre - band / 2 + soft, centre + band / 2 - soft,
                          centre + band / 2};
    Color tint = color;
    float peak = brightness * context.alpha;
    Rect uv = image && image->sprite() ? image->sprite().uv() : Rect{0, 0, 1, 1};
    Quad quad = image ? context.quad.Part(image->DrawnPart()) : context.quad;
    Rect bounds{0, 0, size.x, size.y};
    Color colors[8];
    for (int strip = 0; strip < 3; ++strip) {
        float from = cuts[strip], to = cuts[strip + 1];
        if (to - from <= 1e-4f)
            continue;
        auto point = [&](float a, float side) {
            return middle + along * (a - middleAlong) + across * side;
        };
        const Vector2 piece[] = {point(from, -reach), point(from, reach), point(to, reach),
                                 point(to, -reach)};
        Polygon& clipped = clipped_;
        ClipPolygon(piece, bounds, clipped);
        if (clipped.size() > 8)
            continue;
        for (std::size_t i = 0; i < clipped.size(); ++i) {
            // Full in the core, rising and falling linearly across the soft edges.
            float t = Mathf::InverseLerp(from, to, Vector2::Dot(clipped[i], along));
            float strength = strip == 0 ? t : strip == 2 ? 1 - t : 1;
            colors[i] = tint.WithAlpha(tint.a * peak * strength);
            clipped[i] = {clipped[i].x / size.x, clipped[i].y / size.y};
        }
        batch_.Add(quad, uv, clipped, std::span<const Color>(colors, clipped.size()));
    }
    const Texture* texture = image && image->sprite() ? image->sprite().texture.get() : nullptr;
    batch_.Draw(context.graphics, texture, BlendMode::Additive);
}

}  // namespace engine::ui
