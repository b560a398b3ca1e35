/*
 * Rasterises pictures on the CPU at the screen's own resolution and hands them out as sprites.
 * World sizes become pixels through pixelsPerUnit_, the picture is drawn or composed into an
 * Image, and SpriteOf uploads it under a text key with the same scale, so the sprite comes back to
 * its world size. Every drawing method returns an empty sprite when there is no renderer, and the
 * two SVG ones also do so when the source cannot be loaded or rendered.
 */
#include "game/scenes/MergeArt.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Font.h"

namespace game {

using engine::Color;
using engine::Image;
using engine::Rgba8;

namespace {

// Rounds to the nearest pixel but never below 1, so a tiny picture still gets a usable image size.
int Pixels(float worldUnits, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(worldUnits * pixelsPerUnit)));
}

// `over` at `amount` (0..1) over `under`, both opaque.
Rgba8 Mix(Rgba8 under, Color over, float amount) {
    // The amount must stay within 0..1, or the result may not fit the byte. For example, 200 mixed
    // 0.28 towards white is 200 + 55 * 0.28 = 215.4, stored as 215.
    auto channel = [amount](std::uint8_t a, float b) {
        return static_cast<std::uint8_t>(std::lround(a + (b * 255.0f - a) * amount));
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), 255};
}

engine::Sprite SpriteOf(const std::string& key, const Image& image, float pixelsPerUnit) {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr || image.empty())
        return {};
    return engine::Sprite::FromTexture(renderer->textures().FromPixels(key, image), pixelsPerUnit);
}

}  // namespace

MergeArt::MergeArt(std::filesystem::path assets, float pixelsPerUnit)
    : assets_(std::move(assets)), pixelsPerUnit_(pixelsPerUnit) {}

engine::Sprite MergeArt::FlagToken(std::string_view iso, float focusX, float diameter) const {
    if (engine::Renderer::Current() == nullptr)
        return {};
    const std::string path = (assets_ / "flags" / (std::string(iso) + ".svg")).string();
    const auto document = engine::SvgDocument::FromFile(path);
    // Besides failed loads, this rejects zero sizes, which would break the aspect division below.
    if (!document || document->width() <= 0 || document->height() <= 0)
        return {};

    // The flag drawn so that its shorter side spans the token, then a square cut at the focus.
    const int size = Pixels(diameter, pixelsPerUnit_);
    const float aspect = document->width() / document->height();
    const int width = aspect >= 1 ? static_cast<int>(std::lround(size * aspect)) : size;
    const int height = aspect >= 1 ? size : static_cast<int>(std::lround(size / aspect));
    const auto flag = document->Render(width, height);
    if (!flag)
        return {};
    // With size 100 and a 3:2 flag, the render is 150x100: focus 0 starts the cut at column 0, 0.5
    // at 25 and 1 at 50. The clamp keeps the square inside the render; a tall flag is centred
    // vertically instead.
    const int left = static_cast<int>(std::lround((width - size) * std::clamp(focusX, 0.0f, 1.0f)));
    const int top = (height - size) / 2;

    const Color rim = Color::white;
    const Color edge = Color::FromHex("#2b4c7e");
    const float radius = size / 2.0f;
    // The minimums keep both rings visible on very small tokens.
    const float rimWidth = std::max(2.0f, radius * 0.09f);
    const float edgeWidth = std::max(1.0f, radius * 0.035f);
    Image token(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - radius;
            const float dy = y + 0.5f - radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // A one-pixel ramp smooths the outline: for radius 50, coverage is 1 at distance 49.5,
            // 0.5 at 50 and 0 at 50.5.
            const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0)
                continue;
            Rgba8 pixel = flag->At(left + x, top + y);
            // Transparent parts of a flag read as white cloth.
            pixel = Mix({pixel.r, pixel.g, pixel.b, 255}, Color::white, 1 - pixel.a / 255.0f);
            // A soft shine over the upper left, for the glossy token look.
            const float sx = (dx + radius * 0.28f) / (radius * 0.62f);
            const float sy = (dy + radius * 0.38f) / (radius * 0.42f);
            // Falls from 1 at the ellipse's centre to 0 at its border; clamping also keeps
            // negative values out of the square root.
            const float shine = std::clamp(1 - (sx * sx + sy * sy), 0.0f, 1.0f);
            pixel = Mix(pixel, Color::white, 0.28f * std::sqrt(shine));
            // A gentle shade towards the lower edge gives the token its roundness.
            const float shade = std::clamp((dy / radius) * (distance / radius), 0.0f, 1.0f);
            pixel = Mix(pixel, Color::black, 0.16f * shade);
            // The blue edge goes over the white rim, so order matters. At radius 50 the rim starts
            // around 45.5 and the edge around 48.25, leaving a white ring between flag and edge.
            pixel = Mix(pixel, rim, std::clamp(distance - (radius - rimWidth) + 0.5f, 0.0f, 1.0f));
            pixel =
                Mix(pixel, edge, std::clamp(distance - (radius - edgeWidth) + 0.5f, 0.0f, 1.0f));
            // Mix always returns alpha 255, so coverage must be written after the last mix.
            pixel.a = static_cast<std::uint8_t>(std::lround(coverage * 255));
            token.Set(x, y, pixel);
        }
    }
    return SpriteOf(fmt::format("merge-token:{}@{}", iso, size), token, pixelsPerUnit_);
}

engine::Sprite MergeArt::Svg(const std::string& name, std::string_view svg,
                             engine::Vector2 size) const {
    if (engine::Renderer::Current() == nullptr)
        return {};
    const auto document = engine::SvgDocument::FromText(svg, name);
    if (!document)
        return {};
    const int width = Pixels(size.x, pixelsPerUnit_);
    const int height = Pixels(size.y, pixelsPerUnit_);
    const auto image = document->Render(width, height);
    if (!image)
        return {};
    // The pixel size is part of the key, so one name drawn at two sizes gets two keys.
    return SpriteOf(fmt::format("merge-art:{}@{}x{}", name, width, height), *image, pixelsPerUnit_);
}

engine::Sprite MergeArt::Word(std::string_view text, float height, Color fill,
                              Color outline) const {
    if (engine::Renderer::Current() == nullptr)
        return {};
    engine::ui::FontFamily& family = engine::ui::FontLibrary::Current().Family(
        (assets_ / "fonts" / "Fredoka-Bold.ttf").string());
    const engine::ui::FaceKey face{Pixels(height, pixelsPerUnit_)};
    const engine::ui::FaceMetrics metrics = family.Metrics(face);
    const float border = std::max(2.0f, face.pixelSize * 0.09f);
    // Room on every side for the outline's reach plus two spare pixels; a 108 pixel face has a
    // 9.72 border and a pad of 12.
    const int pad = static_cast<int>(std::ceil(border)) + 2;
    const int width = static_cast<int>(std::ceil(family.Width(face, text))) + 2 * pad;
    const int rows = static_cast<int>(std::ceil(metrics.ascent + metrics.descent)) + 2 * pad;
    Image image(width, rows);
    const float baseline = pad + metrics.ascent;
    // The outline: the word stamped round a circle of the border's radius, then the fill on top.
    constexpr int kStamps = 16;
    // Stamps sit 22.5 degrees apart, close enough for their overlap to read as a continuous
    // outline.
    for (int i = 0; i < kStamps; ++i) {
        const float angle = 6.2831853f * i / kStamps;
        family.Draw(face, text, outline, image, pad + border * std::cos(angle),
                    baseline + border * std::sin(angle));
    }
    family.Draw(face, text, fill, image, static_cast<float>(pad), baseline);
    return SpriteOf(fmt::format("merge-word:{}@{}", text, face.pixelSize), image, pixelsPerUnit_);
}

}  // namespace game
