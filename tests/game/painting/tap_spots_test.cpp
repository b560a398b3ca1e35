// Every layer of every flag can be tapped by a finger: at the deepest zoom of the painting
// screen at 540 x 960, each layer offers a square of at least 28 x 28 screen pixels where every
// tap paints it. Worked out from the pictures the level is built from: a pixel paints the
// topmost layer whose picture has any alpha there (the hit-test), and a pixel of the outline
// counts for none (a tap there is sent to the nearest layer, which may be another).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Svg.h"
#include "engine/ui/Screen.h"
#include "game/core/Catalogue.h"
#include "game/painting/FlagPictures.h"
#include "game/painting/FlagTemplate.h"
#include "game/painting/FlagZoom.h"
#include "game/scenes/Scenes.h"

namespace game {
namespace {

constexpr float kFingerPixels = 28;

// For each layer id, the side of the largest square of pixels that all paint it.
std::vector<int> LargestSpots(const FlagRecord& flag, const FlagPictures& pictures, int width,
                              int height) {
    std::vector<int> hit(static_cast<std::size_t>(width) * height, 0);
    for (const StepPicture& step : pictures.steps) {
        if (step.layer == 0 || step.image.empty()) {
            continue;  // decoration takes no taps
        }
        const int left = static_cast<int>(std::lround(step.area.xMin() * width));
        const int top = static_cast<int>(std::lround((1 - step.area.yMax()) * height));
        for (int row = 0; row < step.image.height; ++row) {
            for (int x = 0; x < step.image.width; ++x) {
                if (step.image.At(x, row).a > 0) {
                    hit[(top + row) * width + left + x] = step.layer;
                }
            }
        }
    }
    // A tap on the outline goes to the nearest pixel off it: each outline pixel takes the layer
    // of the nearest such pixel, spreading from the line's sides a ring at a time.
    std::vector<int> paints(hit.size(), 0);
    std::vector<bool> open(hit.size(), false);
    std::vector<int> ring;
    std::vector<bool> shows(flag.layers.size() + 1, false);  // somewhere off the outline
    const auto lined = [&](int at) {
        return pictures.outline.pixels[static_cast<std::size_t>(at) * 4 + 3] >= 128;
    };
    for (int at = 0; at < width * height; ++at) {
        shows[hit[at]] = shows[hit[at]] || !lined(at);
    }
    // A layer thinner than the line takes the taps on the line where it lies beneath.
    for (int at = 0; at < width * height; ++at) {
        if (hit[at] != 0 && (!lined(at) || !shows[hit[at]])) {
            paints[at] = hit[at];
            ring.push_back(at);
        } else if (lined(at)) {
            open[at] = true;
        }
    }
    while (!ring.empty()) {
        std::vector<int> next;
        for (const int at : ring) {
            const int x = at % width;
            const int row = at / width;
            const int around[] = {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1,
                                  row > 0 ? at - width : -1, row + 1 < height ? at + width : -1};
            for (const int to : around) {
                if (to >= 0 && open[to]) {
                    open[to] = false;
                    paints[to] = paints[at];
                    next.push_back(to);
                }
            }
        }
        ring = std::move(next);
    }
    std::vector<int> best(flag.layers.size() + 1, 0);
    std::vector<int> side(hit.size(), 0);  // of the largest square ending at each pixel
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int at = row * width + x;
            const int layer = paints[at];
            if (layer == 0) {
                continue;
            }
            int grown = 1;
            if (row > 0 && x > 0 && paints[at - 1] == layer && paints[at - width] == layer &&
                paints[at - width - 1] == layer) {
                grown = 1 + std::min({side[at - 1], side[at - width], side[at - width - 1]});
            }
            side[at] = grown;
            best[layer] = std::max(best[layer], grown);
        }
    }
    return best;
}

TEST(TapSpotsTest, EveryLayerOfEveryFlagHasAFingerSizedSpotAtTheDeepestZoom) {
    engine::ui::Screen::SetSize(engine::Vector2{540, 960});
    const FlagLook look = PaintingFlagLook(VEXIL_SOURCE_DIR "/assets");
    const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_EQ(loaded.catalogue.countries.size(), 231u);
    std::vector<std::string> failing;
    float deepestNeeded = 1;
    for (const CountryRecord& country : loaded.catalogue.countries) {
        const FlagRecord& flag = country.flag;
        const float aspect = flag.width > 0 ? float(flag.height) / float(flag.width) : 0.75f;
        const LevelPlacement placement =
            PlaceLevel(look, aspect, static_cast<int>(country.palette.size()));
        const int width = static_cast<int>(std::lround(placement.flagSize.x * look.pixelsPerUnit));
        const int height = static_cast<int>(std::lround(placement.flagSize.y * look.pixelsPerUnit));
        const auto document =
            engine::SvgDocument::FromFile(VEXIL_SOURCE_DIR "/assets/" + flag.file);
        ASSERT_TRUE(document) << flag.file;
        const FlagPictures pictures = RasteriseFlag(*document, flag, width, height);
        const std::vector<int> spots = LargestSpots(flag, pictures, width, height);
        for (const FlagLayerRecord& layer : flag.layers) {
            const int spot = spots[layer.id];
            const float needed = spot > 0 ? kFingerPixels / static_cast<float>(spot) : 1e9f;
            deepestNeeded = std::max(deepestNeeded, needed);
            if (needed > FlagZoom::kMaxZoom) {
                failing.push_back(country.countryName + " layer " + std::to_string(layer.id) +
                                  " (" + std::to_string(spot) + " px at zoom 1)");
            }
        }
    }
    engine::ui::Screen::SetSize(std::nullopt);
    std::string names;
    for (const std::string& name : failing) names += "\n  " + name;
    EXPECT_TRUE(failing.empty()) << "layers without a " << kFingerPixels << " px spot at zoom "
                                 << FlagZoom::kMaxZoom << " (the deepest a layer needs is "
                                 << deepestNeeded << "):" << names;
}

}  // namespace
}  // namespace game
