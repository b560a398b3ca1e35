#pragma once

// The layer rule: from the parts of a flag, each rasterised alone at the analysis size, decide
// which parts the player paints, grouped into layers with one correct colour each, and which are
// decoration drawn in their own colours.
//
//  1. Each pixel belongs to the topmost part drawing it (alpha >= 128): a part's visible area.
//     A part with no visible pixel takes no part in what follows.
//  2. Colours nearer than kSnapDistance in RGB are taken for the one covering more area.
//  3. Consecutive parts of one solid colour form a candidate layer; a part that is not solid is
//     decoration and ends the run.
//  4. A candidate is paintable when its visible area is at least kMinCoverage of the flag and
//     its core (what a 3x3 erosion leaves) at least kMinCore; otherwise it is decoration.
//  5. Paintable candidates of one colour are one layer when nothing drawn between them overlaps
//     the later one's visible area, or when their visible areas touch.
//  6. Beyond kMaxLayers, the layers covering least become decoration.

#include <optional>
#include <span>
#include <vector>

#include "tools/flags/Colour.h"
#include "tools/flags/Mask.h"
#include "tools/flags/Overrides.h"

namespace flags {

inline constexpr double kSnapDistance = 40;
inline constexpr double kMinCoverage = 0.01;
inline constexpr double kMinCore = 0.001;
inline constexpr int kMaxLayers = 8;

struct Sample {
    std::optional<Rgb> colour;  // nullopt: not solid
    Mask drawn;                 // where the part alone reaches alpha >= 128
};

struct Layer {
    Rgb colour;              // the colour the player must paint
    std::vector<int> parts;  // indices of samples, ascending
    double coverage = 0;     // visible share of the flag
    double core = 0;         // share of the flag left by eroding the visible area
};

inline constexpr int kDecoration = -1;

struct Layering {
    std::vector<Layer> layers;     // in the paint order of their first parts
    std::vector<int> layerOfPart;  // per sample: index into layers, or kDecoration
    std::vector<int> owner;        // per pixel, row by row: the sample shown there, or -1
};

// Samples in paint order, all masks of one size.
Layering LayerFlag(std::span<const Sample> samples, const FlagOverrides& overrides);

}  // namespace flags
