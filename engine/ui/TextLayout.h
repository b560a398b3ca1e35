#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// One size and style of the text's font, in output pixels.
struct FaceKey {
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;

    bool operator==(const FaceKey&) const = default;
    auto operator<=>(const FaceKey&) const = default;
};

struct FaceMetrics {
    float ascent = 0;    // baseline to the top of the tallest glyph
    float descent = 0;   // baseline to the bottom, positive
    float lineSkip = 0;  // baseline to baseline of two lines
};

// What line breaking needs to know of a font. FontFamily is the real one; tests use a fixed width.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual FaceMetrics Metrics(const FaceKey& face) = 0;
    virtual float Width(const FaceKey& face, std::string_view text) = 0;
    // Bytes of text, whole characters, that fit in maxWidth pixels; at least one character.
    virtual std::size_t Fit(const FaceKey& face, std::string_view text, float maxWidth) = 0;
};

// A stretch of text in one face and colour, ready to be laid out.
struct LayoutRun {
    std::string_view text;
    FaceKey face;
    Color color;
};

struct LayoutSettings {
    float maxWidth = std::numeric_limits<float>::infinity();   // wrap at spaces beyond this
    float maxHeight = std::numeric_limits<float>::infinity();  // lines past this are dropped
    float lineSpacing = 1.0f;                                  // multiplies the line advance
    float alignX = 0.0f;  // 0 left, 0.5 centre, 1 right: where shorter lines sit in the widest
};

// One piece of a line: a part of one run, at x pixels from the line's left edge.
struct PlacedPiece {
    int run = 0;
    std::string_view text;
    float x = 0;
    float width = 0;
};

struct PlacedLine {
    std::vector<PlacedPiece> pieces;
    float width = 0;     // without trailing spaces
    float baseline = 0;  // pixels down from the top of the block
    FaceMetrics metrics;
};

// Lines of a text block in pixels, top to bottom; width and height are the block's extent
// (the widest line, the first line's top to the last line's bottom).
struct TextBlock {
    std::vector<PlacedLine> lines;
    float width = 0;
    float height = 0;
};

// Breaks the runs into lines: at '\n' always, at spaces when a word would pass maxWidth, inside a
// word only when the word alone is wider than maxWidth. Spaces at a wrap are dropped. Lines are
// shifted by alignX within the widest line, so a block can be drawn as one picture.
TextBlock LayoutText(std::span<const LayoutRun> runs, const LayoutSettings& settings,
                     TextMeasurer& measurer);

}  // namespace engine::ui
