#pragma once
// The pictures of a paintable flag, rasterised at the size the flag takes on screen: one per
// paint step, cropped to what it draws, and the outline drawn over them.
//
// A layer's picture is white with the shape in its alpha (the interface tints it with the painted
// colour); decoration keeps its own colours. A picture keeps only what no later step covers, and
// the blank look lies under them all as one sheet: a light grey paper with a fine diagonal hatch,
// which no palette colour looks like (white paint changes it too). So an unpainted layer shows
// the blank look over whatever lies beneath it, at no cost of its own. The outline runs along every
// border between different layers or decoration and around the flag, so each region reads
// clearly before it is painted: a dark line with a white edge, so that one of its two tones
// stands out from any colour beside it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "game/core/Catalogue.h"

namespace engine {
class SvgDocument;
}

namespace game {

// The blank look and the outline's two tones.
constexpr engine::Rgba8 kBlankPaper{228, 230, 235, 255};
constexpr engine::Rgba8 kBlankHatch{184, 190, 202, 255};
constexpr engine::Rgba8 kOutlineColor{29, 35, 59, 255};
constexpr engine::Rgba8 kOutlineEdge{255, 255, 255, 255};

struct StepPicture {
    int layer = 0;  // the catalogue layer, 0 for decoration
    // The cropped pixels, where the step is not covered by a later one; empty when the step
    // draws nothing at this size.
    engine::Image image;
    // The part of the flag the picture covers, normalised, y-up (as interface anchors are).
    engine::Rect area;
};

struct FlagPictures {
    std::vector<StepPicture> steps;  // in paint order
    engine::Image outline;           // the whole flag's size
    // The blank look over the whole flag, opaque, drawn under the pictures: since each picture
    // draws only where it is on top, an unpainted layer shows it wherever it lies.
    engine::Image sheet;
    // The layers that show nowhere beside the outline at this size (a line thinner than it):
    // a tap on the outline over one of them is its.
    std::vector<int> underOutline;
};

// Rasterises every paint step of `flag` from `document` into `width` x `height` pixels.
FlagPictures RasteriseFlag(const engine::SvgDocument& document, const FlagRecord& flag, int width,
                           int height);

// A part of a flag's picture, in its pixels: the top-left corner and the size.
struct PixelWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The pictures of only the part `window` of the flag drawn at `flagWidth` x `flagHeight`, a
// zoomed view of a flag whose own pictures are `zoom` times smaller: the outline keeps its width
// on the flag, and the paper its hatch. The pictures' areas, the outline and the sheet are of the
// part (the outline and the sheet cover it whole); the areas are normalised to the whole flag.
FlagPictures RasteriseFlagPart(const engine::SvgDocument& document, const FlagRecord& flag,
                               int flagWidth, int flagHeight, const PixelWindow& window,
                               float zoom);

}  // namespace game
