/*
 * Checks the step that rewrites an SVG flag into a flat list of parts, each with one fill or
 * stroke and, where the paint is solid, one colour. Normalised wraps a body in an svg root and
 * runs Normalise; the tests then look at the parts and, through Text, at the rewritten document.
 * The parts point at nodes of that document, so the flag has to outlive any use of them.
 */
#include "tools/flags/Normalise.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace flags {
namespace {

// Both namespaces are declared so that a body may use href as well as xlink:href.
std::string Svg(const std::string& body) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )svg"
           R"svg(viewBox="0 0 40 30">)svg" +
           body + "</svg>";
}

// Raw output without a declaration adds no line breaks or indents, so the tests can search it for
// exact pieces of markup.
std::string Text(const NormalisedFlag& flag) {
    std::ostringstream out;
    flag.document->save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// A refused document gives an empty flag; the size checks in the tests then stop before a part is
// read.
NormalisedFlag Normalised(const std::string& body) {
    std::optional<NormalisedFlag> flag = Normalise(Svg(body), "test");
    EXPECT_TRUE(flag);
    return flag ? std::move(*flag) : NormalisedFlag{};
}

TEST(Normalise, ColoursComeFromStylesAttributesAndGroups) {
    const NormalisedFlag flag = Normalised(R"svg(
        <g fill="gold"><rect width="40" height="10"/></g>
        <rect y="10" width="40" height="10" fill="blue" style="fill: #F00"/>
        <g style="color:#0a0"><rect y="20" width="40" height="10" fill="currentColor"/></g>)svg");
    ASSERT_EQ(flag.parts.size(), 3u);
    EXPECT_EQ(flag.parts[0].colour, (Rgb{0xff, 0xd7, 0x00}));
    // The style wins over the fill attribute, so this is red and not blue. The next part takes
    // currentColor from the color in its group's style.
    EXPECT_EQ(flag.parts[1].colour, (Rgb{0xff, 0x00, 0x00}));
    EXPECT_EQ(flag.parts[2].colour, (Rgb{0x00, 0xaa, 0x00}));
    EXPECT_NE(Text(flag).find(R"svg(fill="#ffd700")svg"), std::string::npos) << Text(flag);
}

TEST(Normalise, FillAndStrokeBecomeTwoPartsInPaintOrder) {
    const NormalisedFlag flag = Normalised(R"svg(
        <path d="M0 15h40" stroke="#fff" stroke-width="4"/>
        <g stroke="#00f" stroke-width="2"><circle cx="20" cy="15" r="5" fill="red"/></g>)svg");
    // The line's fill (black, as nobody set it) stays a part: only rasterising shows it is empty.
    ASSERT_EQ(flag.parts.size(), 4u);
    EXPECT_FALSE(flag.parts[0].stroke);
    EXPECT_EQ(flag.parts[0].colour, (Rgb{0x00, 0x00, 0x00}));
    EXPECT_TRUE(flag.parts[1].stroke);
    EXPECT_EQ(flag.parts[1].colour, (Rgb{0xff, 0xff, 0xff}));
    // fillPart is the index in parts of the fill that belongs to a stroke: 0 for the line and,
    // below, 2 for the circle.
    EXPECT_EQ(flag.parts[1].fillPart, 0);
    EXPECT_EQ(flag.parts[2].colour, (Rgb{0xff, 0x00, 0x00}));
    EXPECT_TRUE(flag.parts[3].stroke);
    EXPECT_EQ(flag.parts[3].colour, (Rgb{0x00, 0x00, 0xff}));
    EXPECT_EQ(flag.parts[3].fillPart, 2);
    // The fill element no longer draws its group's stroke.
    EXPECT_EQ(std::string(flag.parts[2].node.attribute("stroke").value()), "none");
}

TEST(Normalise, UsesAndMarkersBecomePlainElements) {
    const NormalisedFlag flag = Normalised(R"svg(
        <defs>
          <path id="star" d="M0 0h4v4H0z"/>
          <marker id="dot" markerWidth="4" markerHeight="4"><path d="M0 0h4v4H0z" fill="#fff"/></marker>
        </defs>
        <use xlink:href="#star" x="10" fill="green"/>
        <use href="#star" transform="translate(20 0)" fill="green"/>
        <path fill="none" marker-mid="url(#dot)" d="M0 20 10 20 20 20 30 20"/>)svg");
    const std::string text = Text(flag);
    EXPECT_EQ(text.find("<use"), std::string::npos) << text;
    EXPECT_EQ(text.find("marker"), std::string::npos) << text;
    ASSERT_EQ(flag.parts.size(), 4u);  // two copies of the use, two mid-point markers
    EXPECT_EQ(flag.parts[0].colour, (Rgb{0x00, 0x80, 0x00}));
    EXPECT_EQ(flag.parts[3].colour, (Rgb{0xff, 0xff, 0xff}));
    // Only inner points carry a mid marker: of x 0, 10, 20 and 30 these are 10 and 20. Part 2 is
    // the first of them, and its place is set on the parent, not on the marker's shape.
    EXPECT_EQ(std::string(flag.parts[2].node.parent().attribute("transform").value()),
              "translate(10 20)");
}

TEST(Normalise, TranslucentAndGradientPaintIsNotSolid) {
    const NormalisedFlag flag = Normalised(R"svg(
        <defs><linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient></defs>
        <rect width="40" height="10" fill="url(#g)"/>
        <rect y="10" width="40" height="10" fill="#fff" fill-opacity=".5"/>
        <g opacity=".7"><rect y="20" width="20" height="10"/><rect x="20" y="20" width="20" height="10"/></g>)svg");
    ASSERT_EQ(flag.parts.size(), 3u);  // the translucent group is kept whole
    // An empty colour marks paint that is not solid. The group counts as one part because its
    // opacity applies to both squares together.
    for (const Part& part : flag.parts) EXPECT_FALSE(part.colour);
    EXPECT_EQ(std::string(flag.parts[2].node.name()), "g");
    EXPECT_NE(Text(flag).find(R"svg(stop-color="#ff0000")svg"), std::string::npos);
}

TEST(Normalise, RefusesWhatIsNotAnSvgDocument) {
    // Three ways to fail: another root element, broken XML, and an svg with neither a viewBox nor
    // a size.
    EXPECT_FALSE(Normalise("<html/>", "page"));
    EXPECT_FALSE(Normalise("<svg", "cut short"));
    EXPECT_FALSE(Normalise(R"svg(<svg xmlns="http://www.w3.org/2000/svg"/>)svg", "no size"));
}

}  // namespace
}  // namespace flags
