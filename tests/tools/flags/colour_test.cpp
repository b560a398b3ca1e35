/*
 * Checks the colour helpers of the flag tools: ParseColour turns the text of an SVG paint into an
 * Rgb, Hex writes one back as text and Distance compares two. Paint that is not one plain colour
 * gives an empty optional, just as misspelt text does.
 */
#include "tools/flags/Colour.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace flags {
namespace {

TEST(ParseColour, ReadsEverySpellingTheFlagsUse) {
    struct Case {
        std::string_view text;
        std::optional<Rgb> colour;
    };
    // Short hex doubles each digit, so #C00 is cc0000. Percentages scale to 255 and round: 50% is
    // 127.5, which becomes 0x80. Case and outer spaces don't matter.
    const Case cases[] = {
        {"#e70011", Rgb{0xe7, 0x00, 0x11}},
        {"#E70011", Rgb{0xe7, 0x00, 0x11}},
        {"#fff", Rgb{0xff, 0xff, 0xff}},
        {"#C00", Rgb{0xcc, 0x00, 0x00}},
        {" red ", Rgb{0xff, 0x00, 0x00}},
        {"Gold", Rgb{0xff, 0xd7, 0x00}},
        {"gray", Rgb{0x80, 0x80, 0x80}},
        {"green", Rgb{0x00, 0x80, 0x00}},
        {"maroon", Rgb{0x80, 0x00, 0x00}},
        {"olive", Rgb{0x80, 0x80, 0x00}},
        {"purple", Rgb{0x80, 0x00, 0x80}},
        {"rgb(0, 128, 255)", Rgb{0x00, 0x80, 0xff}},
        {"rgb(100%,0%,50%)", Rgb{0xff, 0x00, 0x80}},
        {"none", std::nullopt},
        {"url(#flag-a)", std::nullopt},
        {"currentColor", std::nullopt},
        {"#12345", std::nullopt},
        {"#ggg", std::nullopt},
        {"redd", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColour(c.text), c.colour) << c.text;
}

TEST(ParseColour, WritesLowerCaseHexAndMeasuresDistance) {
    EXPECT_EQ(Hex(Rgb{0xFE, 0xC7, 0x4A}), "#fec74a");
    EXPECT_DOUBLE_EQ(Distance(Rgb{0, 0, 0}, Rgb{0, 0, 1}), 1.0);
    // Straight-line distance over the channels: the root of 9 + 16 is 5.
    EXPECT_DOUBLE_EQ(Distance(Rgb{0, 0, 0}, Rgb{3, 4, 0}), 5.0);
}

}  // namespace
}  // namespace flags
