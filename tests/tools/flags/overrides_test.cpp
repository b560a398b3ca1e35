/*
 * Checks the reader of the hand-written corrections for flags. Parse either accepts a whole JSON
 * document or returns nothing and logs an error, and For looks up the corrections of one flag by
 * its code.
 */
#include "tools/flags/Overrides.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace flags {
namespace {

TEST(Overrides, ReadsCorrectionsAndTheFlagsThatAreNoCountries) {
    const std::optional<Overrides> overrides = Overrides::Parse(R"json({
        "about": "test",
        "flags": { "ki": { "why": "two golds", "snap": {"#fec74a": "#ffc84b"},
                           "decoration": ["#d8aa3f"], "merge": ["gold"] } },
        "notCountries": { "eu": "the European Union", "ki": "not really" } })json",
                                                                "overrides.json");
    ASSERT_TRUE(overrides);
    const FlagOverrides& ki = overrides->For("ki");
    ASSERT_EQ(ki.snap.size(), 1u);
    EXPECT_EQ(ki.snap[0].second, (Rgb{0xff, 0xc8, 0x4b}));
    // Colours may be given as hex or by name, as "gold" is in merge.
    EXPECT_EQ(ki.decoration, (std::vector<Rgb>{{0xd8, 0xaa, 0x3f}}));
    EXPECT_EQ(ki.merge, (std::vector<Rgb>{{0xff, 0xd7, 0x00}}));
    // The two sections are joined by code: "ki" has corrections and is no country as well.
    EXPECT_FALSE(ki.country);
    EXPECT_FALSE(overrides->For("eu").country);
    // A code found in neither section is not an error: it counts as a country and has no
    // corrections.
    EXPECT_TRUE(overrides->For("fr").country);
    EXPECT_TRUE(overrides->For("fr").decoration.empty());
}

TEST(Overrides, AMalformedEntryIsNamedWithTheFile) {
    struct Case {
        const char* json;
        const char* names;
    };
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"json({"flags": {"tr": {"merge": ["#fff"]}}})json",
         "flags.tr: expected an object that says why"},
        {R"json({"flags": {"tr": {"why": "x", "merge": ["whiteish"]}}})json", "flags.tr.merge"},
        {R"json({"flags": {"tr": {"why": "x", "recolour": []}}})json",
         "flags.tr.recolour: unknown"},
        {R"json({"flagz": {}})json", "flagz: unknown section"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        engine::LogCapture log;
        EXPECT_FALSE(Overrides::Parse(c.json, "tools/flags/overrides.json")) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tools/flags/overrides.json")) << c.json;
        EXPECT_TRUE(log.Contains(c.names)) << c.json;
    }
}

}  // namespace
}  // namespace flags
