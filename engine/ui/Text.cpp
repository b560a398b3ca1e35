#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

// The pictures texts were last made into, so that texts alike (an outline's eight copies, the
// same label on several buttons) make one between them. A few are kept, the newest first.
struct MadeText {
    Renderer* renderer = nullptr;
    std::string text;
    std::string font;
    Text::Look look;
    Vector2 rectSize;
    std::weak_ptr<Texture> texture;
    Vector2 blockSize;
    float rim = 0;
    int appliedFontSize = 0;
    bool drawnWhole = true;
};
constexpr std::size_t kMadeTextsKept = 16;

std::vector<MadeText>& MadeTexts() {
    static std::vector<MadeText> made;  // main thread only, like every texture
    return made;
}

// Each pixel's alpha becomes the largest within `radius` pixels across and down (a square:
// rows, then columns), so the glyphs grow by that much on every side.
std::vector<std::uint8_t> Dilated(std::vector<std::uint8_t> alpha, int width, int height,
                                  int radius) {
    std::vector<std::uint8_t> pass(alpha.size());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = alpha.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* out = pass.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            std::uint8_t most = 0;
            for (int i = std::max(0, x - radius); i <= std::min(width - 1, x + radius); ++i)
                most = std::max(most, in[i]);
            out[x] = most;
        }
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            std::uint8_t most = 0;
            for (int i = std::max(0, y - radius); i <= std::min(height - 1, y + radius); ++i)
                most = std::max(most, pass[static_cast<std::size_t>(i) * width + x]);
            alpha[static_cast<std::size_t>(y) * width + x] = most;
        }
    }
    return alpha;
}

// `text` over a rim of `colour` `rim` pixels wide around its glyphs, in a picture `rim` pixels
// larger on each side.
engine::Image WithOutline(const engine::Image& text, Color colour, int rim) {
    engine::Image out(text.width + 2 * rim, text.height + 2 * rim);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            alpha[static_cast<std::size_t>(y + rim) * out.width + x + rim] =
                text.pixels[(static_cast<std::size_t>(y) * text.width + x) * 4 + 3];
        }
    }
    alpha = Dilated(std::move(alpha), out.width, out.height, rim);
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const Rgba8 rimColour{channel(colour.r), channel(colour.g), channel(colour.b), 255};
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const float under = alpha[static_cast<std::size_t>(y) * out.width + x] / 255.0f;
            const int tx = x - rim;
            const int ty = y - rim;
            Rgba8 over{0, 0, 0, 0};
            if (tx >= 0 && ty >= 0 && tx < text.width && ty < text.height)
                over = text.At(tx, ty);
            const float a = over.a / 255.0f;
            const float total = a + under * (1 - a);
            if (total <= 0)
                continue;
            const auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
                return static_cast<std::uint8_t>(
                    std::lround((top * a + bottom * under * (1 - a)) / total));
            };
            out.Set(x, y,
                    {mix(over.r, rimColour.r), mix(over.g, rimColour.g), mix(over.b, rimColour.b),
                     static_cast<std::uint8_t>(std::lround(total * 255))});
        }
    }
    return out;
}

}  // namespace

Vector2 AnchorFractions(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(index / 3) * 0.5f};
}

Rect AlignBlock(Vector2 block, Vector2 area, TextAnchor anchor) {
    Vector2 f = AnchorFractions(anchor);
    return {(area.x - block.x) * f.x, (area.y - block.y) * f.y, block.x, block.y};
}

void Text::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    runsCurrent_ = false;
}

void Text::SetSupportRichText(bool on) {
    richText_ = on;
    runsCurrent_ = false;
}

void Text::SetOutline(Color color, float width) {
    outlineColor_ = color.WithAlpha(1);
    outlineWidth_ = std::isfinite(width) ? std::max(width, 0.0f) : 0;
}

void Text::SetBestFit(bool on, int minSize) {
    bestFit_ = on;
    bestFitMinSize_ = std::max(minSize, 1);
}

bool Text::CanReuse(const Look& look, Vector2 rectSize) const {
    if (!texture_ || builtText_ != text_ || builtFont_ != font_ || rectSize != builtRectSize_ ||
        look.scale > built_.scale || look.scale < built_.scale * kReuseShrink ||
        std::isinf(look.maxWidth) != std::isinf(built_.maxWidth) ||
        std::isinf(look.maxHeight) != std::isinf(built_.maxHeight)) {
        return false;
    }
    // The limits are the rectangle at the pixel scale: equal rectangles, equal limits.
    Look unscaled = look;
    unscaled.scale = built_.scale;
    unscaled.maxWidth = built_.maxWidth;
    unscaled.maxHeight = built_.maxHeight;
    return unscaled == built_;
}

float Text::PixelScale() const {
    float scale = std::abs(rectTransform()->lossyScale().x);
    return scale > 0 ? scale : 1;
}

TextBlock Text::LayOut(float scale, float maxWidth, float maxHeight, Color rgb, int size) const {
    if (!runsCurrent_) {
        if (richText_) {
            runs_ = ParseRichText(text_);
        } else {
            runs_.clear();
            if (!text_.empty())
                runs_.push_back(TextRun{text_, {}});
        }
        runsCurrent_ = true;
    }
    bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    // Under best fit every run shrinks by the same factor, <size> tags included.
    float shrink = size > 0 ? static_cast<float>(size) / static_cast<float>(fontSize_) : 1.0f;
    layoutRuns_.clear();
    for (const TextRun& run : runs_) {
        float pixels = run.style.size.value_or(static_cast<float>(fontSize_)) * shrink * scale;
        FaceKey face{std::max(1, static_cast<int>(std::lround(pixels))), bold || run.style.bold,
                     italic || run.style.italic};
        layoutRuns_.push_back(LayoutRun{run.text, face, run.style.color.value_or(rgb)});
    }
    LayoutSettings settings{maxWidth, maxHeight, lineSpacing_, AnchorFractions(alignment_).x};
    return LayoutText(layoutRuns_, settings, FontLibrary::Current().Family(font_));
}

bool Text::FitsAt(int size, float scale, Rect rect) const {
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    float width = rect.width * scale;
    TextBlock block =
        LayOut(scale, wrap ? width : Mathf::Infinity, Mathf::Infinity, Color::white, size);
    // Half a pixel of slack for rounding in the measurements.
    constexpr float kSlack = 0.5f;
    if (block.width > width + kSlack || block.height > rect.height * scale + kSlack)
        return false;
    if (!wrap)
        return true;
    // The lines must end where the text has a space or a line break, or after a hyphen:
    // measuring a word alone and fitting it into a line can differ by a pixel (kerning across a
    // font fallback), and the picture is what the player reads.
    for (std::size_t i = 0; i + 1 < block.lines.size(); ++i) {
        const std::vector<PlacedPiece>& pieces = block.lines[i].pieces;
        if (pieces.empty())
            continue;
        const PlacedPiece& last = pieces.back();
        const std::string_view run = layoutRuns_[static_cast<std::size_t>(last.run)].text;
        const std::size_t end =
            static_cast<std::size_t>(last.text.data() - run.data()) + last.text.size();
        if (end < run.size() && run[end] != ' ' && run[end] != '\n' && run[end - 1] != '-')
            return false;
    }
    // Wrapping breaks a word inside only when the word alone is wider than the rectangle.
    FontFamily& family = FontLibrary::Current().Family(font_);
    for (const LayoutRun& run : layoutRuns_) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            const std::size_t end = rest.find_first_of(" \n");
            std::string_view word = rest.substr(0, end);
            // A hyphenated word may take a line a part: each part up to and with its hyphen.
            if (const std::size_t hyphen = word.find('-', 1);
                hyphen != std::string_view::npos && hyphen + 1 < word.size()) {
                word = word.substr(0, hyphen + 1);
                rest.remove_prefix(hyphen + 1);
            } else {
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            }
            if (!word.empty() && family.Width(run.face, word) > width + kSlack)
                return false;
        }
    }
    return true;
}

int Text::FittedSize(float scale, Rect rect) const {
    if (!bestFit_ || text_.empty() || FitsAt(fontSize_, scale, rect))
        return fontSize_;
    int low = std::min(bestFitMinSize_, fontSize_);
    if (!FitsAt(low, scale, rect))
        return low;
    // The largest size that fits: `low` fits and fontSize_ does not.
    int high = fontSize_;
    while (high - low > 1) {
        int middle = (low + high) / 2;
        (FitsAt(middle, scale, rect) ? low : high) = middle;
    }
    return low;
}

int Text::FittedSizeFor(const std::string& text) {
    RectTransform* rect = rectTransform();
    if (!rect) {
        return fontSize_;
    }
    std::string kept = text_;
    SetText(text);
    const int size = FittedSize(PixelScale(), rect->rect());
    SetText(std::move(kept));
    return size;
}

void FitTogether(std::span<Text* const> labels, std::span<const std::string> texts, int size) {
    int shared = size;
    for (std::size_t i = 0; i < labels.size() && i < texts.size(); ++i) {
        if (labels[i]) {
            labels[i]->SetFontSize(size);
            labels[i]->SetBestFit(true, labels[i]->bestFitMinSize());
            shared = std::min(shared, labels[i]->FittedSizeFor(texts[i]));
        }
    }
    // Drawn at that size as it is: fitted again at each drawing, the labels could round apart
    // while a panel punches (the pictures are made at the scale of the moment).
    for (Text* label : labels) {
        if (label) {
            label->SetFontSize(shared);
            label->SetBestFit(false, label->bestFitMinSize());
        }
    }
}

float Text::preferredWidth() const {
    float scale = PixelScale();
    return LayOut(scale, Mathf::Infinity, Mathf::Infinity, Color::white).width / scale;
}

float Text::preferredHeight() const {
    float scale = PixelScale();
    float maxWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap
                         ? rectTransform()->rect().width * scale
                         : Mathf::Infinity;
    return LayOut(scale, maxWidth, Mathf::Infinity, Color::white).height / scale;
}

bool Text::TakeMade(const Look& look, Vector2 rectSize) {
    Renderer* renderer = Renderer::Current();
    for (const MadeText& made : MadeTexts()) {
        if (made.renderer != renderer || !(made.look == look) || made.rectSize != rectSize ||
            made.text != text_ || made.font != font_) {
            continue;
        }
        TexturePtr texture = made.texture.lock();
        if (!texture || texture->handle() == nullptr) {
            return false;  // gone, or its renderer is
        }
        texture_ = std::move(texture);
        blockSize_ = made.blockSize;
        rim_ = made.rim;
        appliedFontSize_ = made.appliedFontSize;
        drawnWhole_ = made.drawnWhole;
        built_ = look;
        builtRectSize_ = rectSize;
        builtText_ = text_;
        builtFont_ = font_;
        return true;
    }
    return false;
}

void Text::Draw(const DrawContext& context) {
    Renderer* renderer = Renderer::Current();
    Rect rect = rectTransform()->rect();
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    bool truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    // An overflowing text may stand in a rectangle of no size (a point to centre on).
    if (!renderer || (wrap && rect.width <= 0) || (truncate && rect.height <= 0))
        return;
    float scale = PixelScale();
    Look look{fontSize_,
              bestFit_ ? bestFitMinSize_ : 0,
              fontStyle_,
              richText_,
              color().WithAlpha(1),
              AnchorFractions(alignment_).x,
              lineSpacing_,
              scale,
              wrap ? rect.width * scale : Mathf::Infinity,
              truncate ? rect.height * scale : Mathf::Infinity,
              outlineWidth_ > 0 ? outlineColor_ : Color::black,
              outlineWidth_};
    const bool reuse = CanReuse(look, rect.size());
    if (!reuse && (!(look == built_) || builtText_ != text_ || builtFont_ != font_) &&
        !TakeMade(look, rect.size())) {
        appliedFontSize_ = FittedSize(scale, rect);
        drawnWhole_ = text_.empty() || FitsAt(appliedFontSize_, scale, rect);
        TextBlock block = LayOut(scale, look.maxWidth, look.maxHeight, look.rgb, appliedFontSize_);
        engine::Image picture =
            RenderTextBlock(block, layoutRuns_, FontLibrary::Current().Family(font_));
        rim_ = 0;
        if (outlineWidth_ > 0 && !picture.empty()) {
            const int rim = std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)));
            picture = WithOutline(picture, outlineColor_, rim);
            rim_ = static_cast<float>(rim);
        }
        texture_ = picture.empty()
                       ? nullptr
                       : renderer->CreateTexture(picture, TextureOptions{.name = "text"});
        blockSize_ = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
        built_ = look;
        builtRectSize_ = rect.size();
        builtText_ = text_;
        builtFont_ = font_;
        std::vector<MadeText>& made = MadeTexts();
        if (made.size() >= kMadeTextsKept) {
            made.pop_back();
        }
        made.insert(made.begin(), MadeText{renderer, text_, font_, look, rect.size(), texture_,
                                           blockSize_, rim_, appliedFontSize_, drawnWhole_});
    }
    if (!texture_) {
        drawnRect_ = {};
        return;
    }
    // The text is placed as if it had no rim; the rim spills around it.
    const Vector2 rim{rim_ / built_.scale, rim_ / built_.scale};
    Rect placed = AlignBlock(blockSize_ / built_.scale - rim * 2, rect.size(), alignment_);
    drawnRect_ = {rect.x + placed.x, rect.y + placed.y, placed.width, placed.height};
    Vector2 lo = rect.min() + placed.min() - rim;
    Vector2 hi = lo + blockSize_ / built_.scale;
    const Transform* t = transform();
    auto onScreen = [t](Vector2 local) { return t->TransformPoint(Vector3{local}).xy(); };
    Quad quad{{onScreen(lo), onScreen({lo.x, hi.y}), onScreen(hi), onScreen({hi.x, lo.y})}};
    if (quad.IsAxisAligned()) {
        // Whole pixels keep the glyphs as crisp as they were rendered.
        Vector2 origin = quad.corners[0];
        Vector2 shift = Vector2{std::round(origin.x), std::round(origin.y)} - origin;
        for (Vector2& corner : quad.corners) corner += shift;
    }
    Color tinted = tint();
    tinted.a *= color().a * context.alpha;
    context.graphics.DrawTexture(*texture_, Rect{0, 0, 1, 1}, quad.corners, tinted);
}

}  // namespace engine::ui
