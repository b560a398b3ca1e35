/*
 * Fills a BuiltFlag by hand, turns it into a JSON entry and compares the text with the expected
 * one. Both sides are ordered JSON, so the order of the keys is checked along with the values.
 */
#include "tools/flags/LayersFile.h"

#include <gtest/gtest.h>

namespace flags {
namespace {

TEST(LayersEntry, WritesTheFormatTheCatalogueReads) {
    BuiltFlag flag;
    flag.width = 640;
    flag.height = 480;
    flag.layers = {{1, Rgb{0xe3, 0x0a, 0x17}, {"L1-0", "L1-1"}, 0.93141, 0.907},
                   {2, Rgb{0xff, 0xff, 0xff}, {"L2-0"}, 0.0558, 0.0396}};
    // Layer 0 is not written as a number: that step gets the key "decoration" instead. Coverage is
    // rounded to four places, so 0.93141 becomes 0.9314.
    flag.paint = {{1, {"L1-0"}}, {0, {"D0"}}, {2, {"L2-0"}}, {1, {"L1-1"}}};
    flag.complexity = 4.5;
    const nlohmann::ordered_json entry = LayersEntry(flag, false);
    EXPECT_EQ(entry.dump(), nlohmann::ordered_json::parse(R"json({
        "width": 640, "height": 480, "country": false,
        "layers": [{"id": 1, "color": "#e30a17", "elements": ["L1-0", "L1-1"],
                    "coverage": 0.9314, "core": 0.907},
                   {"id": 2, "color": "#ffffff", "elements": ["L2-0"],
                    "coverage": 0.0558, "core": 0.0396}],
        "paint": [{"layer": 1, "elements": ["L1-0"]}, {"decoration": ["D0"]},
                  {"layer": 2, "elements": ["L2-0"]}, {"layer": 1, "elements": ["L1-1"]}],
        "complexity": 4.5})json")
                                .dump());
}

}  // namespace
}  // namespace flags
