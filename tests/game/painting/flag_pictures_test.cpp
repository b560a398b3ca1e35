#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Svg.h"
#include "game/core/Catalogue.h"
#include "game/painting/FlagPictures.h"

namespace game {
namespace {

// A red field, a blue top-right quarter (layer 2) and a green decoration square at the bottom
// left, rasterised at its own size.
TEST(FlagPicturesTest, StepsAreCroppedToWhatTheyDrawAndOutlinedWhereRegionsMeet) {
    const auto document = engine::SvgDocument::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
             <rect id="L1-0" width="40" height="20" fill="#ff0000"/>
             <rect id="L2-0" x="20" width="20" height="10" fill="#0000ff"/>
             <rect id="D0" y="10" width="10" height="10" fill="#00ff00"/></svg>)");
    ASSERT_TRUE(document);
    FlagRecord flag;
    flag.layers = {{1, engine::Color::red, {"L1-0"}}, {2, engine::Color::blue, {"L2-0"}}};
    flag.paint = {{1, {"L1-0"}}, {2, {"L2-0"}}, {0, {"D0"}}};
    const FlagPictures pictures = RasteriseFlag(*document, flag, 40, 20);

    const struct {
        int layer;
        engine::Rect area;  // y-up
        int width, height;
        engine::Rgba8 pixel;  // a layer is white to be tinted; decoration keeps its colour
    } expected[] = {
        {1, {0, 0, 1, 1}, 40, 20, {255, 255, 255, 255}},
        {2, {0.5f, 0.5f, 0.5f, 0.5f}, 20, 10, {255, 255, 255, 255}},
        {0, {0, 0, 0.25f, 0.5f}, 10, 10, {0, 255, 0, 255}},
    };
    ASSERT_EQ(pictures.steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const StepPicture& step = pictures.steps[i];
        EXPECT_EQ(step.layer, expected[i].layer);
        EXPECT_EQ(step.area, expected[i].area);
        EXPECT_EQ(step.image.width, expected[i].width);
        EXPECT_EQ(step.image.height, expected[i].height);
        EXPECT_EQ(step.image.At(step.image.width / 2, step.image.height / 2), expected[i].pixel);
    }

    const auto lined = [&](int x, int row) { return pictures.outline.At(x, row).a == 255; };
    EXPECT_TRUE(lined(0, 5));     // the flag's edge
    EXPECT_TRUE(lined(20, 5));    // between the field and the blue quarter
    EXPECT_TRUE(lined(5, 10));    // around the decoration
    EXPECT_FALSE(lined(30, 15));  // inside the field
    EXPECT_FALSE(lined(30, 5));   // inside the quarter
}

double Luminance(engine::Rgba8 pixel) {
    const auto channel = [](std::uint8_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(pixel.r) + 0.7152 * channel(pixel.g) + 0.0722 * channel(pixel.b);
}
double Contrast(engine::Rgba8 x, engine::Rgba8 y) {
    const double a = Luminance(x) + 0.05;
    const double b = Luminance(y) + 0.05;
    return std::max(a, b) / std::min(a, b);
}
engine::Rgba8 Pixel(engine::Color color) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

// The outline must read against the blank look and against every colour of every flag: its dark
// line does against the blank look and light colours, its white edge against dark ones. And no
// colour of any palette may pass for the blank look.
TEST(FlagPicturesTest, TheOutlineStandsOutFromTheBlankLookAndEveryColourOfEveryFlag) {
    for (engine::Rgba8 blank : {kBlankPaper, kBlankHatch}) {
        EXPECT_GE(Contrast(kOutlineColor, blank), 3.0);
    }
    const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_EQ(loaded.catalogue.countries.size(), 231u);
    for (const CountryRecord& country : loaded.catalogue.countries) {
        std::vector<engine::Color> colours;
        for (const FlagLayerRecord& layer : country.flag.layers) colours.push_back(layer.color);
        for (const PaletteColor& colour : country.palette) colours.push_back(colour.color);
        for (engine::Color colour : colours) {
            const engine::Rgba8 pixel = Pixel(colour);
            EXPECT_GE(std::max(Contrast(kOutlineColor, pixel), Contrast(kOutlineEdge, pixel)), 3.0)
                << country.countryName << " " << colour.ToHex();
            EXPECT_FALSE(pixel == kBlankPaper || pixel == kBlankHatch)
                << country.countryName << " " << colour.ToHex();
        }
    }
}

// The blank look is one sheet under the whole flag, the paper with its hatch; each layer's
// picture keeps only what no later layer covers, so that a blank layer over a painted one shows
// the sheet. Decoration cuts nothing: a tap on it goes to the layer beneath.
TEST(FlagPicturesTest, TheBlankSheetShowsWhereverAPictureIsCoveredByALaterLayer) {
    const auto document = engine::SvgDocument::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
             <rect id="L1-0" width="40" height="20" fill="#ffffff"/>
             <rect id="L2-0" x="20" width="20" height="10" fill="#0000ff"/>
             <circle id="D0" cx="10" cy="14" r="4" fill="#00ff00"/></svg>)");
    ASSERT_TRUE(document);
    FlagRecord flag;
    flag.layers = {{1, engine::Color::white, {"L1-0"}}, {2, engine::Color::blue, {"L2-0"}}};
    flag.paint = {{1, {"L1-0"}}, {2, {"L2-0"}}, {0, {"D0"}}};
    const FlagPictures pictures = RasteriseFlag(*document, flag, 40, 20);
    ASSERT_EQ(pictures.steps.size(), 3u);

    ASSERT_EQ(pictures.sheet.width, 40);
    ASSERT_EQ(pictures.sheet.height, 20);
    int paper = 0, hatch = 0;
    for (int row = 0; row < 20; ++row) {
        for (int x = 0; x < 40; ++x) {
            const engine::Rgba8 pixel = pictures.sheet.At(x, row);
            paper += pixel == kBlankPaper ? 1 : 0;
            hatch += pixel == kBlankHatch ? 1 : 0;
        }
    }
    EXPECT_EQ(paper + hatch, 40 * 20);  // opaque everywhere
    EXPECT_GT(paper, hatch);
    EXPECT_GT(hatch, 40);

    const engine::Image& field = pictures.steps[0].image;
    ASSERT_EQ(field.width, 40);
    EXPECT_EQ(field.At(30, 5).a, 0);     // under the blue quarter
    EXPECT_EQ(field.At(10, 5).a, 255);   // on top
    EXPECT_EQ(field.At(10, 14).a, 255);  // under the decoration, which cuts nothing
    EXPECT_EQ(pictures.steps[1].image.At(10, 5).a, 255);
    // The outline: a dark line with a white edge inside the flag.
    EXPECT_EQ(pictures.outline.At(0, 10), kOutlineColor);
    EXPECT_EQ(pictures.outline.At(2, 10), kOutlineEdge);
}

// A layer covered all over by a later one keeps its whole picture: it can never show, but it
// stays a layer of the flag.
TEST(FlagPicturesTest, APictureCoveredEverywhereStaysWhole) {
    const auto document = engine::SvgDocument::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
             <rect id="L1-0" x="10" y="5" width="10" height="10" fill="#ffffff"/>
             <rect id="L2-0" width="40" height="20" fill="#0000ff"/></svg>)");
    ASSERT_TRUE(document);
    FlagRecord flag;
    flag.layers = {{1, engine::Color::white, {"L1-0"}}, {2, engine::Color::blue, {"L2-0"}}};
    flag.paint = {{1, {"L1-0"}}, {2, {"L2-0"}}};
    const FlagPictures pictures = RasteriseFlag(*document, flag, 40, 20);
    ASSERT_EQ(pictures.steps.size(), 2u);
    EXPECT_EQ(pictures.steps[0].image.width, 10);
    EXPECT_EQ(pictures.steps[0].image.At(5, 5).a, 255);
}

// A zoomed view's part is the same picture as the whole drawn at that size, cut to the part: its
// steps where they lie on the whole flag, its paper and its outline the same pixels (but near the
// part's own sides, where the line round a region beyond them cannot be known).
TEST(FlagPicturesTest, APartIsTheWholePictureCutToIt) {
    const auto document = engine::SvgDocument::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
             <rect id="L1-0" width="40" height="20" fill="#ff0000"/>
             <circle id="L2-0" cx="26" cy="8" r="6" fill="#0000ff"/></svg>)");
    ASSERT_TRUE(document);
    FlagRecord flag;
    flag.layers = {{1, engine::Color::red, {"L1-0"}}, {2, engine::Color::blue, {"L2-0"}}};
    flag.paint = {{1, {"L1-0"}}, {2, {"L2-0"}}};
    const int width = 400, height = 200;
    const FlagPictures whole = RasteriseFlag(*document, flag, width, height);
    const PixelWindow window{180, 20, 160, 120};
    const FlagPictures part = RasteriseFlagPart(*document, flag, width, height, window, 1);
    ASSERT_EQ(part.sheet.width, window.width);
    ASSERT_EQ(part.sheet.height, window.height);
    ASSERT_EQ(part.outline.width, window.width);
    ASSERT_EQ(part.steps.size(), 2u);
    // The circle lies inside the part whole: the same box of the flag.
    const engine::Rect a = whole.steps[1].area, b = part.steps[1].area;
    EXPECT_NEAR(b.x, a.x, 1e-4f);
    EXPECT_NEAR(b.y, a.y, 1e-4f);
    EXPECT_NEAR(b.width, a.width, 1e-4f);
    EXPECT_NEAR(b.height, a.height, 1e-4f);
    int compared = 0;
    const int inset = 4;
    for (int row = inset; row < window.height - inset; ++row) {
        for (int x = inset; x < window.width - inset; ++x) {
            ASSERT_EQ(part.sheet.At(x, row), whole.sheet.At(x + window.left, row + window.top))
                << x << "," << row;
            ASSERT_EQ(part.outline.At(x, row), whole.outline.At(x + window.left, row + window.top))
                << x << "," << row;
            ++compared;
        }
    }
    EXPECT_GT(compared, 10000);
    // Zoomed twice, the line grows with the flag (the coarse one beneath it never shows past it).
    const auto lineWidth = [](const engine::Image& outline, int row) {
        int dark = 0;
        for (int x = 0; x < outline.width; ++x) {
            dark += outline.At(x, row) == kOutlineColor ? 1 : 0;
        }
        return dark;
    };
    const FlagPictures own = RasteriseFlag(*document, flag, 200, 100);
    const FlagPictures zoomed = RasteriseFlagPart(*document, flag, 400, 200, {0, 60, 400, 80}, 2);
    // Across the circle: the flag's two sides and the circle's two edges.
    EXPECT_GT(lineWidth(zoomed.outline, 40), lineWidth(own.outline, 50) * 3 / 2);
}

}  // namespace
}  // namespace game
