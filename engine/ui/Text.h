#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// The anchor as fractions of the rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 AnchorFractions(TextAnchor anchor);
// Where a block of `block` size sits in a rectangle of `area` size (both from the bottom-left).
Rect AlignBlock(Vector2 block, Vector2 area, TextAnchor anchor);

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A label. The text is laid out in its rectangle (wrapped at its width, lines past its height
// dropped, unless the overflow modes say otherwise) and drawn at the pixel size it lands at on
// screen, so it stays sharp at any canvas scale. The picture is rendered once and kept: it is made
// again only when the text, font, size, style, RGB colour, alignment, line spacing, rectangle or
// scale change, while alpha, tints and fades are applied when drawing. Rich text (on by default)
// follows ParseRichText. An outline (a dark rim around a light title on a bright band) is baked
// into the same picture, so an outlined text still costs one copy a frame.
class Text : public Graphic, public LayoutElement {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // A TTF/OTF file; empty means the default font (see Font.h).
    const std::string& font() const { return font_; }
    void SetFont(std::string path) { font_ = std::move(path); }
    int fontSize() const { return fontSize_; }  // canvas units
    void SetFontSize(int size) { fontSize_ = std::max(size, 1); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    // Best fit: a text that does not fit its rectangle at fontSize() is set at the largest size
    // between minSize and fontSize() at which it does (wrapped at spaces when it wraps, no word
    // broken inside); when even minSize does not fit, it is set at minSize and cut or spills as
    // the overflow modes say. Rich-text <size> tags shrink in proportion.
    bool bestFit() const { return bestFit_; }
    int bestFitMinSize() const { return bestFitMinSize_; }
    void SetBestFit(bool on, int minSize = 10);
    // A rim of `color` `width` canvas units wide around the glyphs, drawn under them; a width of
    // 0 (the default) draws none. The rim lies outside the text's rectangle by up to its width;
    // the text itself stays where it was.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width);
    // The size the text was last drawn at: fontSize(), or smaller under best fit.
    int appliedFontSize() const { return appliedFontSize_; }
    // The size best fit would set `text` at in the element's rectangle now; fontSize() without
    // best fit.
    int FittedSizeFor(const std::string& text);
    // Where the picture drawn last lies, in the element's local units (the same space as
    // rectTransform()->rect()); empty before the first draw or for an empty text.
    Rect drawnRect() const { return drawnRect_; }
    // Whether the picture drawn last shows the whole text inside the rectangle: no line dropped,
    // no word broken inside, nothing past an edge.
    bool drawnWhole() const { return drawnWhole_; }

    // The size the text needs in canvas units: the width of its longest line unwrapped, and the
    // height of its lines wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }

    void Draw(const DrawContext& context) override;

    // The picture drawn last (null before the first draw or for an empty text).
    const TexturePtr& texture() const { return texture_; }

    // Everything the picture depends on besides its text and font; a change of any part makes
    // it again.
    struct Look {
        int fontSize = 0;
        int bestFitMinSize = 0;  // 0 without best fit
        FontStyle style = FontStyle::Normal;
        bool richText = true;
        Color rgb;
        float alignX = 0;
        float lineSpacing = 1;
        float scale = 0;
        float maxWidth = 0;
        float maxHeight = 0;
        Color outline;           // opaque
        float outlineWidth = 0;  // canvas units
        bool operator==(const Look&) const = default;
    };

private:
    // A text drawn a little smaller than its picture was made for (a button breathing, a panel
    // punching) is drawn from that picture scaled down, not made again every frame: no more
    // than this much smaller. Growing always makes it again, so that it stays crisp.
    static constexpr float kReuseShrink = 0.8f;
    // Whether the picture made for built_ may draw `look`, which differs from it at most in its
    // scale, `rectSize` being the rectangle's size now.
    bool CanReuse(const Look& look, Vector2 rectSize) const;
    // Takes the picture another text alike made for `look` in a rectangle of `rectSize`, if one
    // still lives; false when this text must make its own.
    bool TakeMade(const Look& look, Vector2 rectSize);

    float PixelScale() const;
    // Lays the text out at `scale` pixels per canvas unit and `size` canvas units (fontSize_ when
    // 0); the block's views point into runs_.
    TextBlock LayOut(float scale, float maxWidth, float maxHeight, Color rgb, int size = 0) const;
    // Under best fit, the size the text fits its rectangle at; otherwise fontSize_.
    int FittedSize(float scale, Rect rect) const;
    bool FitsAt(int size, float scale, Rect rect) const;

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    int bestFitMinSize_ = 10;
    int appliedFontSize_ = 14;
    Color outlineColor_ = Color::black;
    float outlineWidth_ = 0;

    mutable std::vector<TextRun> runs_;  // parsed once per text
    mutable bool runsCurrent_ = false;
    mutable std::vector<LayoutRun> layoutRuns_;
    Look built_;
    Vector2 builtRectSize_;
    std::string builtText_;
    std::string builtFont_;
    TexturePtr texture_;
    Vector2 blockSize_;  // of the picture, in pixels
    float rim_ = 0;      // pixels of outline around the text on each side of the picture
    Rect drawnRect_;
    bool drawnWhole_ = true;
};

// Labels read together (the rows of a table of facts) at one size: each label's font size
// becomes the largest, up to `size`, at which each of `texts` fits its label under best fit (down
// to its bestFitMinSize), so that the longest decides; the labels are then drawn at that size,
// best fit off. `labels` and `texts` go in pairs; a null label is left out.
void FitTogether(std::span<Text* const> labels, std::span<const std::string> texts, int size);

}  // namespace engine::ui
