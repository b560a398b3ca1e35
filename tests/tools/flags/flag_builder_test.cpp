/*
 * Builds small SVG flags and checks how BuildFlag sorts their shapes into coloured layers and
 * decoration. Built wraps a body in an svg root, builds it and demands that the worst reproduction
 * error is 0, so the tests that use it check the picture as well as the split. In the result,
 * layers hold the elements that share a colour, while paint holds the drawing order, with layer
 * ids counted from 1 and 0 standing for decoration. DifferingShare, which compares two images, is
 * tested on its own at the end.
 */
#include "tools/flags/FlagBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Svg.h"
#include "tools/flags/Layering.h"

namespace flags {
namespace {

// Flags of 160 by 120 user units: one unit is one pixel of the analysis.
std::string Flag(const std::string& body) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 160 120">)svg" + body +
           "</svg>";
}

// A failed build is reported and gives an empty flag, so the empty optional is never dereferenced.
// Tests that index into layers or paint rely on the size or colour checks before that.
BuiltFlag Built(const std::string& body, const FlagOverrides& overrides = {}) {
    std::optional<BuiltFlag> flag = BuildFlag(Flag(body), "test", overrides);
    EXPECT_TRUE(flag);
    if (!flag)
        return {};
    EXPECT_EQ(flag->reproduction.Worst(), 0.0) << flag->svg;
    return std::move(*flag);
}

// Lists colours in layer order. Decoration has no entry in layers, so a colour missing here may
// still be drawn. Hex makes spellings uniform: #fff in a source reads #ffffff.
std::vector<std::string> Colours(const BuiltFlag& flag) {
    std::vector<std::string> colours;
    for (const BuiltLayer& layer : flag.layers) colours.push_back(Hex(layer.colour));
    return colours;
}

TEST(BuildFlag, TwoStripesAreTwoLayersInPaintOrder) {
    const BuiltFlag flag = Built(R"svg(<path fill="#e70011" d="M0 0h160v60H0Z"/>
                                    <path fill="#fff" d="M0 60h160v60H0Z"/>)svg");
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#e70011", "#ffffff"}));
    EXPECT_EQ(flag.layers[0].elements, (std::vector<std::string>{"L1-0"}));
    // The stripe fills 60 of 120 rows, so its coverage is 0.5.
    EXPECT_DOUBLE_EQ(flag.layers[0].coverage, 0.5);
    ASSERT_EQ(flag.paint.size(), 2u);
    EXPECT_EQ(flag.paint[1].layer, 2);
    EXPECT_LT(flag.complexity, 2.1);
}

TEST(BuildFlag, AStrokeOnlyShapeIsALayer) {
    // Stripes drawn as thick lines; their fills have no area and leave the document.
    const BuiltFlag flag = Built(R"svg(<path fill="#b22234" d="M0 0h160v120H0z"/>
                                    <path stroke="#fff" stroke-width="20" d="M0 30h160M0 90h160"/>)svg");
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#b22234", "#ffffff"}));
    // Two strokes 20 wide cover 40 of 120 rows, a third of the flag. The stroke's area counts, not
    // that of the path's fill.
    EXPECT_NEAR(flag.layers[1].coverage, 1.0 / 3, 1e-9);
    EXPECT_EQ(flag.svg.find("fill=\"#000000\""), std::string::npos) << flag.svg;
}

TEST(BuildFlag, SameColourLayersApartMergeWhenNothingBetweenCoversThem) {
    // Red, white, red stripes: the white one lies between but not over the second red.
    const BuiltFlag stripes = Built(R"svg(<path fill="red" d="M0 0h160v40H0z"/>
                                       <path fill="#fff" d="M0 40h160v40H0z"/>
                                       <path fill="red" d="M0 80h160v40H0z"/>)svg");
    EXPECT_EQ(Colours(stripes), (std::vector<std::string>{"#ff0000", "#ffffff"}));
    EXPECT_EQ(stripes.paint.size(), 2u);  // the second red stripe is drawn with the first

    // A white star on a blue square over white ground stays a layer of its own.
    const BuiltFlag star = Built(R"svg(<path fill="#fff" d="M0 0h160v120H0z"/>
                                    <path fill="#00f" d="M0 0h80v60H0z"/>
                                    <path fill="#fff" d="M30 20h20v20H30z"/>)svg");
    // The small white square lies inside the blue one. Drawn together with the white ground it
    // would vanish under the blue, so the two whites can't share a paint step, and they don't
    // touch either.
    EXPECT_EQ(Colours(star), (std::vector<std::string>{"#ffffff", "#0000ff", "#ffffff"}));
}

TEST(BuildFlag, TouchingSameColourAreasAreOneLayer) {
    // A crescent: a white disc with a red disc over it, on a red field. The red disc lies over
    // the white one, so it is painted with the field but drawn after the white disc.
    const BuiltFlag flag = Built(R"svg(<path fill="#e30a17" d="M0 0h160v120H0z"/>
                                    <circle cx="70" cy="60" r="30" fill="#fff"/>
                                    <circle cx="80" cy="60" r="25" fill="#e30a17"/>)svg");
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#e30a17", "#ffffff"}));
    EXPECT_EQ(flag.layers[0].elements, (std::vector<std::string>{"L1-0", "L1-1"}));
    ASSERT_EQ(flag.paint.size(), 3u);
    // A layer may return in several paint steps. Layer 1 is drawn as the field, then again after
    // the white disc; joining its two steps would hide the cut of the crescent.
    EXPECT_EQ(flag.paint[0].layer, 1);
    EXPECT_EQ(flag.paint[1].layer, 2);
    EXPECT_EQ(flag.paint[2].layer, 1);
}

TEST(BuildFlag, SmallThinAndTranslucentPartsAreDecorationInTheirPlace) {
    const BuiltFlag flag = Built(R"svg(<path fill="#006" d="M0 0h160v120H0z"/>
                                    <path fill="#fc0" d="M10 10h10v10H10z"/>
                                    <path fill="#fff" d="M0 59h160v2H0z"/>
                                    <path fill="#fff" fill-opacity=".5" d="M0 100h160v20H0z"/>
                                    <path fill="#c00" d="M100 20h40v40h-40z"/>)svg");
    // 100 px is under 1 % of the flag, the line has no core, the band is translucent.
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#000066", "#cc0000"}));
    std::vector<int> order;
    for (const PaintStep& step : flag.paint) order.push_back(step.layer);
    // The three decorations follow each other in the source, so they share one step between the
    // layers and the single id D0. The last square, 1600 of 19200 px or about 8 %, is large enough
    // to be a layer.
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(flag.paint[1].elements, (std::vector<std::string>{"D0"}));
}

TEST(BuildFlag, NearColoursSnapToTheLargest) {
    const BuiltFlag flag = Built(R"svg(<path fill="#000000" d="M0 0h160v60H0z"/>
                                    <path fill="#000001" d="M0 60h160v20H0z"/>
                                    <path fill="#fff" d="M0 80h160v40H0z"/>)svg");
    // The two blacks are a distance of 1 apart. The area of 9600 px outweighs the one of 3200 px,
    // so #000000 wins and the other colour leaves the document altogether.
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#000000", "#ffffff"}));
    EXPECT_EQ(flag.svg.find("#000001"), std::string::npos);
}

TEST(BuildFlag, BeyondEightLayersTheSmallestBecomeDecoration) {
    std::string body;
    const char* colours[] = {"#000", "#f00", "#0f0", "#00f", "#ff0",
                             "#0ff", "#f0f", "#fff", "#888", "#840"};
    int y = 0;
    for (int i = 0; i < 10; ++i) {
        // The heights add up to the full flag: 2 * 4 + 8 * 14 = 120. A small stripe has 640 px,
        // about 3.3 % of the flag, so it is well over the 1 % limit for size.
        const int height = i < 2 ? 4 : 14;  // the first two stripes are the smallest
        body += "<rect y=\"" + std::to_string(y) + "\" width=\"160\" height=\"" +
                std::to_string(height) + "\" fill=\"" + colours[i] + "\"/>";
        y += height;
    }
    const BuiltFlag flag = Built(body);
    EXPECT_EQ(flag.layers.size(), 8u);
    // Ids and positions count only the layers kept, so the third stripe comes first here.
    EXPECT_EQ(Hex(flag.layers[0].colour), "#00ff00");
    EXPECT_EQ(flag.paint[0].layer, 0);  // the two small stripes, drawn first as decoration
}

TEST(BuildFlag, OverridesForceDecorationAndMerges) {
    const std::string body = R"svg(<path fill="#fff" d="M0 0h160v120H0z"/>
                                <path fill="#00f" d="M0 0h80v60H0z"/>
                                <path fill="#fff" d="M30 20h20v20H30z"/>)svg";
    FlagOverrides merge;
    merge.merge = {Rgb{0xff, 0xff, 0xff}};
    // Without the override this drawing has three layers, as the star above shows. Forcing the
    // merge joins both whites although blue lies between them, and Built still requires an exact
    // picture, so the drawing order has to hold.
    EXPECT_EQ(Built(body, merge).layers.size(), 2u);
    FlagOverrides decoration;
    decoration.decoration = {Rgb{0x00, 0x00, 0xff}};
    // Blue is gone from the layers but is still painted between the whites, so as decoration it
    // keeps them apart all the same.
    EXPECT_EQ(Colours(Built(body, decoration)), (std::vector<std::string>{"#ffffff", "#ffffff"}));
}

TEST(BuildFlag, AUseComesBackOnlyWhereItStaysDecoration) {
    // The big square is a layer and is written out; the small ones stay decoration and stay uses.
    const BuiltFlag flag = Built(R"svg(<defs><path id="sq" d="M0 0h4v4H0z"/>
                                         <g id="big"><path d="M0 0h80v120H0z"/></g></defs>
                                    <rect width="160" height="120" fill="#fff"/>
                                    <use href="#big" fill="#00f"/>
                                    <use href="#sq" x="100" y="10" fill="#f00"/>
                                    <use href="#sq" x="110" y="10" fill="#f00"/>)svg");
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#ffffff", "#0000ff"}));
    // The big shape covers half the flag and needs elements of its own for its layer, so no
    // reference to it may remain. A small square has just 16 px.
    EXPECT_EQ(flag.svg.find("#big"), std::string::npos) << flag.svg;
    EXPECT_NE(flag.svg.find(R"svg(<use href="#sq" x="100")svg"), std::string::npos) << flag.svg;
}

TEST(BuildFlag, MarkersItCannotPlaceStayOnTheirPathAsDecoration) {
    const BuiltFlag flag =
        Built(R"svg(<defs><marker id="m" orient="auto" markerWidth="9" markerHeight="9">
                                           <path d="M0 0h9v9H0z" fill="#000"/></marker></defs>
                                    <rect width="160" height="120" fill="#fff"/>
                                    <path fill="none" marker-mid="url(#m)" d="M20 20 80 20 140 20"/>)svg");
    EXPECT_EQ(Colours(flag), (std::vector<std::string>{"#ffffff"}));
    // A marker without orient is turned into plain elements in normalise_test.cpp; this one has
    // orient="auto" and stays on its path. The path has no fill, so the marker is all it draws.
    EXPECT_NE(flag.svg.find("marker-mid"), std::string::npos) << flag.svg;
    EXPECT_EQ(flag.paint.back().layer, 0);
}

TEST(BuildFlag, EveryLayerRendersInPlaceByItsIds) {
    const BuiltFlag flag =
        Built(R"svg(<g transform="translate(80 0)"><path fill="#0a0" d="M0 0h80v120H0z"/></g>
                                    <path fill="#fff" d="M0 0h80v120H0z"/>)svg");
    const auto document = engine::SvgDocument::FromText(flag.svg);
    ASSERT_TRUE(document);
    const std::optional<engine::Image> green =
        document->RenderElements(flag.layers[0].elements, kAnalysisWidth, kAnalysisHeight);
    ASSERT_TRUE(green);
    // The path starts at x 0 and only its group's transform moves it to 80. A pixel at 120 is
    // therefore green only if rendering by id keeps the transforms of the parents.
    EXPECT_EQ(green->At(120, 60), (engine::Rgba8{0x00, 0xaa, 0x00, 255}));
    // The white layer covers this pixel in the full flag. Alpha 0 shows that elements not asked
    // for are left out.
    EXPECT_EQ(green->At(40, 60).a, 0);
}

TEST(DifferingShare, CountsPixelsOffByMoreThanTheTolerance) {
    engine::Image a(2, 2), b(2, 2);
    for (engine::Image* image : {&a, &b}) {
        for (int i = 0; i < 4; ++i) image->Set(i % 2, i / 2, {200, 0, 0, 255});
    }
    EXPECT_EQ(DifferingShare(a, b), 0.0);
    b.Set(0, 0, {200 - kPixelTolerance, 0, 0, 255});  // just within
    b.Set(1, 0, {0, 0, 0, 0});                        // missing
    // Of four pixels, the one off by exactly kPixelTolerance still matches and the transparent one
    // doesn't: 1 / 4 = 0.25.
    EXPECT_EQ(DifferingShare(a, b), 0.25);
    // Images of different sizes can't be compared pixel by pixel and count as wholly different.
    EXPECT_EQ(DifferingShare(a, engine::Image(1, 1)), 1.0);
}

}  // namespace
}  // namespace flags
