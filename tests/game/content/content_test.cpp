// Validates the shipped assets/ as the game reads them: the catalogue, every flag it names, the
// map, and the sounds, fonts and interface pictures the screens load by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Svg.h"
#include "game/core/Catalogue.h"
#include "game/map/MapShapes.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Ends in a slash, so the names below can simply be appended.
const std::string kAssets = VEXIL_SOURCE_DIR "/assets/";

// Loaded on the first call and kept until the program ends, so references into it stay valid
// between tests. The expectation runs on every call, so a failed load is reported in each test
// that asks for the catalogue.
const Catalogue& ShippedCatalogue() {
    static const CatalogueResult result = LoadCatalogue(kAssets + "catalogue.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.catalogue;
}

const MapShapes& ShippedMap() {
    static const MapShapesResult result = LoadMapShapes(kAssets + "map.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.map;
}

// ToHex() gives the digits without the hash sign. The expected colours are written in upper case
// to match it.
std::string Hex(engine::Color c) {
    return "#" + c.ToHex();
}

TEST(ShippedCatalogue, CoversTheWorldNumberedFromOne) {
    const Catalogue& catalogue = ShippedCatalogue();
    EXPECT_GE(catalogue.countries.size(), 230u);
    for (std::size_t i = 0; i < catalogue.countries.size(); ++i) {
        // The ID has to be the position plus one, such as 44 at index 43, which rules out gaps,
        // repeats and a changed order at once.
        EXPECT_EQ(catalogue.countries[i].id, static_cast<int>(i) + 1);
    }
}

TEST(ShippedCatalogue, FirstLevelIsARedThenAWhiteLayerWithNoDistractors) {
    const CountryRecord* first = ShippedCatalogue().Find(1);
    ASSERT_NE(first, nullptr);
    // Stops the test here if the count is off, because the next lines index both layers.
    ASSERT_EQ(first->flag.layers.size(), 2u);
    EXPECT_EQ(Hex(first->flag.layers[0].color), "#E70011");
    EXPECT_EQ(Hex(first->flag.layers[1].color), "#FFFFFF");
    // Two palette entries for two layers leave no room for a colour the flag does not use.
    EXPECT_EQ(first->palette.size(), 2u);
}

TEST(ShippedCatalogue, EveryFlagHasTwoToEightLayersAndAPaletteOfDistinctNames) {
    for (const CountryRecord& c : ShippedCatalogue().countries) {
        SCOPED_TRACE(c.countryName);
        EXPECT_GE(c.flag.layers.size(), 2u);
        EXPECT_LE(c.flag.layers.size(), 8u);
        // Fresh sets for each country, since names and colours may recur between flags. insert()
        // reports false for a value already present, so one colour under two names fails as well
        // as one name on two colours.
        std::set<std::string> names;
        std::set<std::string> colours;
        for (const PaletteColor& p : c.palette) {
            EXPECT_TRUE(names.insert(p.name).second) << "palette name used twice: " << p.name;
            EXPECT_TRUE(colours.insert(Hex(p.color)).second)
                << "palette colour twice: " << Hex(p.color);
        }
    }
}

// The renderer the game uses must read each flag and find every element the layers name.
TEST(ShippedCatalogue, EveryFlagFileRendersAndHoldsTheElementsItsLayersName) {
    for (const CountryRecord& c : ShippedCatalogue().countries) {
        SCOPED_TRACE(c.countryName + " " + c.flag.file);
        auto document = engine::SvgDocument::FromFile(kAssets + c.flag.file);
        // An unreadable flag ends the whole test, as the document is used right below. A missing
        // element is only recorded, and the loop goes on to the other flags.
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->Render(64, 48));
        for (const FlagLayerRecord& layer : c.flag.layers) {
            for (const std::string& id : layer.elements)
                EXPECT_TRUE(document->HasElement(id)) << id;
        }
        // Paint steps name elements of their own, apart from the layers, so they are looked up
        // separately.
        for (const PaintStep& step : c.flag.paint) {
            for (const std::string& id : step.elements) EXPECT_TRUE(document->HasElement(id)) << id;
        }
    }
}

TEST(ShippedMap, HoldsExactlyOneShapePerCountryUnderItsName) {
    const Catalogue& catalogue = ShippedCatalogue();
    const MapShapes& map = ShippedMap();
    // Together with the loop this proves a one-to-one match: every catalogue name leads to a shape
    // with that country's own ID, and equal counts leave no shape over.
    EXPECT_EQ(map.countries.size(), catalogue.countries.size());
    for (const CountryRecord& c : catalogue.countries) {
        const MapCountry* shape = map.FindByName(c.countryName);
        ASSERT_NE(shape, nullptr) << c.countryName;
        EXPECT_EQ(shape->id, c.id) << c.countryName;
        for (const MapMesh& lod : shape->lods) EXPECT_FALSE(lod.triangles.empty()) << c.countryName;
    }
}

// Tells whether the point lies in at least one triangle of the mesh, whose index list is read in
// threes. An empty mesh gives false.
bool InsideTriangles(const MapMesh& mesh, MapPoint p) {
    auto cross = [](MapPoint a, MapPoint b, MapPoint c) {
        // Twice the signed area of the triangle abc: the sign tells on which side of the line from
        // a to b the point c lies. The differences are widened before they are multiplied, so the
        // products are taken in double.
        return static_cast<double>(b.x - a.x) * (c.y - a.y) -
               static_cast<double>(b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        MapPoint a = mesh.points[mesh.triangles[i]];
        MapPoint b = mesh.points[mesh.triangles[i + 1]];
        MapPoint c = mesh.points[mesh.triangles[i + 2]];
        double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
        bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
        // Mixed signs mean outside. For the triangle (0,0), (4,0), (0,4), the point (1,1) gives 4,
        // 8 and 4 and is inside, while (5,1) gives 4 and -8 and is outside. Zero counts as neither
        // sign, so a point on an edge is inside, and either winding works.
        if (!(hasNegative && hasPositive))
            return true;
    }
    return false;
}

// The camera glides to a country's anchor and the detector reads what lies under it there.
TEST(ShippedMap, EveryAnchorLiesOnItsCountrysCollider) {
    const MapShapes& map = ShippedMap();
    for (const MapCountry& country : map.countries) {
        // Tests the collider mesh and not the drawn levels of detail, since an anchor could lie on
        // one and miss the other.
        EXPECT_TRUE(InsideTriangles(map.Collider(country), country.anchor)) << country.name;
    }
}

TEST(ShippedMap, MultiPartCountryIsVietnamWithItsTwoIslandGroups) {
    const MapShapes& map = ShippedMap();
    const CountryRecord* vietnam = ShippedCatalogue().FindByName("Vietnam");
    ASSERT_NE(vietnam, nullptr);
    // The map stores this country as an ID, so it is compared with the catalogue's ID for the
    // name; renumbering one file alone fails here.
    EXPECT_EQ(map.multiPartCountry, vietnam->id);
    const MapCountry* shape = map.FindByName("Vietnam");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->parts.size(), 2u);
    for (const MapPart& part : shape->parts) EXPECT_FALSE(part.mesh.triangles.empty()) << part.name;
}

TEST(ShippedAssets, EverySoundMusicAndFontIsThere) {
    // The sound effects in the order of their ids, then the music and the fonts.
    for (const char* file :
         {"sounds/click.ogg", "sounds/pop.ogg", "sounds/hint.ogg", "sounds/paint.ogg",
          "sounds/correct.ogg", "sounds/win.ogg", "sounds/wrong.ogg", "sounds/drop.ogg",
          "sounds/merge.ogg", "sounds/collide.ogg", "sounds/bgm.ogg", "fonts/Fredoka-Regular.ttf",
          "fonts/Fredoka-SemiBold.ttf", "fonts/Fredoka-Bold.ttf", "fonts/NotoSans-Regular.ttf",
          "fonts/NotoSans-Bold.ttf"}) {
        std::error_code error;
        EXPECT_GT(fs::file_size(kAssets + file, error), 0u) << file;
    }
}

TEST(ShippedAssets, EveryInterfacePictureRenders) {
    // Counted so that a folder without a single SVG fails at the end instead of passing with
    // nothing checked.
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kAssets + "ui")) {
        if (entry.path().extension() != ".svg")
            continue;
        ++pictures;
        auto document = engine::SvgDocument::FromFile(entry.path().string());
        ASSERT_NE(document, nullptr) << entry.path();
        EXPECT_TRUE(document->Render(64, 64)) << entry.path();
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace game
