// Colour names for players who cannot tell colours apart: CIEDE2000 as published, a name for
// every palette colour of all 231 countries, never two alike in one palette in any language (so
// every pair that collapses under simulated colour blindness still reads differently), and the
// review lines.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/core/World.h"
#include "game/core/Catalogue.h"
#include "game/core/ColorNames.h"
#include "game/core/Localization.h"

namespace game {
namespace {

const Catalogue& Shipped() {
    static const CatalogueResult result = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.catalogue;
}

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal (2005), across the hue ranges and
// the awkward cases (grey against colour, hue angles either side of 0).
TEST(ColourNames, DeltaE2000MatchesThePublishedTestData) {
    const struct {
        Lab x, y;
        double expected;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& p : pairs) {
        EXPECT_NEAR(DeltaE2000(p.x, p.y), p.expected, 1e-4) << p.expected;
        EXPECT_NEAR(DeltaE2000(p.y, p.x), p.expected, 1e-4) << "symmetric";
    }
}

TEST(ColourNames, CommonFlagColoursHaveTheirPlainNames) {
    const struct {
        const char* hex;
        const char* name;
    } colours[] = {
        {"#ffffff", "White"},  {"#000000", "Black"},    {"#e70011", "Red"},
        {"#012169", "Navy"},   {"#ffd100", "Yellow"},   {"#009a44", "Green"},
        {"#ff8200", "Orange"}, {"#3399cc", "Sky blue"}, {"#d4a72c", "Gold"},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(ColorName(engine::Color::FromHex(c.hex)), c.name) << c.hex;
    }
}

TEST(ColourNames, NoTwoButtonsOfAnyPaletteShareANameInAnyLanguage) {
    ASSERT_EQ(Shipped().countries.size(), 231u);
    engine::World world;
    for (const Language& language : Languages()) {
        Localization::Current().Switch(language);
        for (const CountryRecord& country : Shipped().countries) {
            std::vector<std::string> names;
            for (const std::string& english : ColorNames(PaletteColours(country))) {
                names.push_back(Tr(english));
            }
            const std::set<std::string> distinct(names.begin(), names.end());
            EXPECT_EQ(distinct.size(), names.size())
                << language.code << ": " << country.countryName;
            for (const CollapsedPair& pair : CollapsedPairs(PaletteColours(country))) {
                EXPECT_NE(names[pair.first], names[pair.second])
                    << language.code << ": " << country.countryName << " "
                    << VisionName(pair.vision);
            }
        }
    }
}

// Red and green fall together for a red-blind eye; blue and green do not; a tritan eye confuses
// blue with green-ish grey but still tells red from green.
TEST(ColourNames, SimulatedColourBlindnessCollapsesTheKnownPairs) {
    const std::vector<engine::Color> redGreen = {engine::Color::FromHex("#d52b1e"),
                                                 engine::Color::FromHex("#7a7a00")};
    const auto collapsed = CollapsedPairs(redGreen);
    const auto has = [&](ColorVision vision) {
        return std::any_of(collapsed.begin(), collapsed.end(),
                           [&](const CollapsedPair& p) { return p.vision == vision; });
    };
    EXPECT_TRUE(has(ColorVision::Protanopia) || has(ColorVision::Deuteranopia));
    EXPECT_FALSE(has(ColorVision::Tritanopia));
    // White stays white under every simulation.
    for (ColorVision vision :
         {ColorVision::Protanopia, ColorVision::Deuteranopia, ColorVision::Tritanopia}) {
        EXPECT_EQ(SimulateVision(engine::Color::white, vision).ToHex(), "FFFFFF");
    }

    std::ostringstream out;
    PrintColourReview(Shipped(), out);
    EXPECT_NE(out.str().find("pairs of palette colours"), std::string::npos);
}

}  // namespace
}  // namespace game
