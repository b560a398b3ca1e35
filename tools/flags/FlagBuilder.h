#pragma once

// One flag through the whole builder: normalise its SVG, rasterise every part alone at the
// analysis size, apply the layer rule, write the processed document with the game's element ids,
// and check that the document, and its paint order composited step by step, still draw the
// original picture.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "tools/flags/Colour.h"
#include "tools/flags/Overrides.h"

namespace flags {

inline constexpr int kAnalysisWidth = 160;
inline constexpr int kAnalysisHeight = 120;
// A pixel differs from the original when a premultiplied channel is further off than this;
// the colour snap moves channels by less.
inline constexpr int kPixelTolerance = 40;

struct BuiltLayer {
    int id = 0;  // from 1, in paint order
    Rgb colour;
    std::vector<std::string> elements;  // element ids to render, in document order
    double coverage = 0;                // visible share of the flag
    double core = 0;                    // share left by a 3x3 erosion of the visible area
};

// One step of the paint order: a layer's elements, or decoration drawn in its own colours.
// Rendering every step's elements in turn onto one picture draws the flag.
struct PaintStep {
    int layer = 0;  // the layer's id, or 0 for decoration
    std::vector<std::string> elements;
};

// Shares of pixels that differ from the original.
struct Reproduction {
    double analysis = 0;  // the processed document at the analysis size
    double full = 0;      // the processed document at its own size
    double painted = 0;   // the paint steps composited, at the document's own size
    double Worst() const;
};

inline constexpr int kNoPart = -2;  // a pixel no part draws (kDecoration: a decoration part)

struct BuiltFlag {
    std::string name;
    double width = 0, height = 0;
    std::string svg;  // the processed document
    std::vector<BuiltLayer> layers;
    std::vector<PaintStep> paint;
    double complexity = 0;
    Reproduction reproduction;
    engine::Image picture;          // the original at the analysis size, for the contact sheet
    std::vector<int> layerOfPixel;  // per analysis pixel: index into layers, kDecoration, kNoPart
};

std::optional<BuiltFlag> BuildFlag(std::string_view svg, std::string_view name,
                                   const FlagOverrides& overrides);

// Grows with the number of layers and with small or thin ones (1 a layer, more when it covers
// less than a tenth of the flag or little of it survives an erosion).
double Complexity(std::span<const BuiltLayer> layers);

// The share of pixels of two same-sized pictures that differ by more than kPixelTolerance.
double DifferingShare(const engine::Image& a, const engine::Image& b);

}  // namespace flags
