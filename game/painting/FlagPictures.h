#pragma once
// The pictures of a paintable flag, rasterised at the size the flag takes on screen: one per
// paint step, cropped to what it draws, and the outline drawn over them.
//
// A layer's picture is white with the shape in its alpha (the interface tints it with the painted
// colour); decoration keeps its own colours. The outline runs along every border between
// different layers or decoration and around the flag, so each region reads clearly before it is
// painted.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "game/core/Catalogue.h"

namespace engine {
class SvgDocument;
}

namespace game {

struct StepPicture {
    int layer = 0;        // the catalogue layer, 0 for decoration
    engine::Image image;  // the cropped pixels; empty when the step draws nothing at this size
    // The part of the flag the picture covers, normalised, y-up (as interface anchors are).
    engine::Rect area;
};

struct FlagPictures {
    std::vector<StepPicture> steps;  // in paint order
    engine::Image outline;           // the whole flag's size
};

// Rasterises every paint step of `flag` from `document` into `width` x `height` pixels.
FlagPictures RasteriseFlag(const engine::SvgDocument& document, const FlagRecord& flag, int width,
                           int height);

}  // namespace game
