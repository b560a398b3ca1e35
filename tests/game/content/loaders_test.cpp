// The catalogue and map loaders on small hand-made documents: what a good one gives, and that each
// kind of fault is reported with the file, the entry and the field.

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Catalogue.h"
#include "game/map/MapShapes.h"

namespace game {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

json Country(int id, const std::string& name, const std::string& red) {
    return {{"ID", id},
            {"CountryName", name},
            {"Capital", "Capital " + name},
            {"Currency", "Rupiah"},
            {"Population", "1,234"},
            {"Area", "56 km²"},
            {"NamePronounce", name},
            {"Iso2", "ID"},
            {"Iso3", "IDN"},
            {"IsoNumeric", "360"},
            {"UnMember", true},
            {"Flag",
             {{"File", "flags/id.svg"},
              {"Width", 640},
              {"Height", 480},
              {"Layers",
               {{{"Id", 1}, {"Color", red}, {"Elements", {"L1"}}},
                {{"Id", 2}, {"Color", "#ffffff"}, {"Elements", {"L2-0", "L2-1"}}}}},
              {"Paint",
               {{{"Layer", 1}, {"Elements", {"L1"}}},
                {{"Layer", 2}, {"Elements", {"L2-0"}}},
                {{"Decoration", {"D0"}}},
                {{"Layer", 2}, {"Elements", {"L2-1"}}}}}}},
            {"Palette",
             {{{"Color", red}, {"Name", "red"}},
              {{"Color", "#ffffff"}, {"Name", "white"}},
              {{"Color", "#0033a0"}, {"Name", "blue"}}}}};
}

json TwoCountries() {
    return {{"Countries", {Country(1, "Indonesia", "#e70011"), Country(2, "Monaco", "#f31830")}}};
}

TEST(CatalogueLoader, ReadsEveryField) {
    CatalogueResult result = ParseCatalogue(TwoCountries().dump(), "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const Catalogue& catalogue = result.catalogue;
    ASSERT_EQ(catalogue.countries.size(), 2u);

    const CountryRecord& monaco = *catalogue.Find(2);
    EXPECT_EQ(monaco.countryName, "Monaco");
    EXPECT_EQ(monaco.area, "56 km²");
    EXPECT_EQ(monaco.flag.layers[0].color.ToHex(), "F31830");
    EXPECT_EQ(monaco.flag.layers[1].elements, (std::vector<std::string>{"L2-0", "L2-1"}));
    ASSERT_EQ(monaco.flag.paint.size(), 4u);
    EXPECT_EQ(monaco.flag.paint[2].layer, 0);
    EXPECT_EQ(monaco.flag.paint[2].elements, std::vector<std::string>{"D0"});
    EXPECT_EQ(monaco.flag.paint[3].layer, 2);
    EXPECT_EQ(monaco.flag.paint[3].elements, std::vector<std::string>{"L2-1"});
    EXPECT_EQ(monaco.palette[2].name, "blue");

    EXPECT_EQ(catalogue.FindByName("Indonesia"), catalogue.Find(1));
    EXPECT_EQ(catalogue.FindByName("Atlantis"), nullptr);
    EXPECT_EQ(catalogue.Find(0), nullptr);
    EXPECT_EQ(catalogue.Find(3), nullptr);
}

TEST(CatalogueLoader, PrintsOneTabSeparatedLinePerCountry) {
    CatalogueResult result = ParseCatalogue(TwoCountries().dump(), "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error;
    std::ostringstream out;
    PrintCatalogue(result.catalogue, out);
    EXPECT_EQ(out.str(),
              "1\tID\tIndonesia\tCapital Indonesia\tRupiah\t1,234\t56 km²\t#e70011,#ffffff\t"
              "#e70011,#ffffff,#0033a0\tRed,White,Royal blue\n"
              "2\tID\tMonaco\tCapital Monaco\tRupiah\t1,234\t56 km²\t#f31830,#ffffff\t"
              "#f31830,#ffffff,#0033a0\tTomato,White,Royal blue\n");
}

// A good document, broken one way, and the start of the message that must come back.
struct Fault {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

std::string CaseName(const ::testing::TestParamInfo<Fault>& info) {
    std::string name = info.param.what;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string Broken(json document, const Fault& fault) {
    fault.breakIt(document);
    return document.dump();
}

class CatalogueFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CatalogueFaults, NameTheFileTheEntryAndTheField) {
    CatalogueResult result = ParseCatalogue(Broken(TwoCountries(), GetParam()), "fixture.json");
    EXPECT_THAT(result.error, HasSubstr(std::string("fixture.json: ") + GetParam().message));
}

json& Second(json& d) {
    return d["Countries"][1];
}

INSTANTIATE_TEST_SUITE_P(
    Loader, CatalogueFaults,
    ::testing::Values(
        Fault{"no list", [](json& d) { d = json::object(); }, "Countries: missing"},
        Fault{"empty list", [](json& d) { d["Countries"] = json::array(); },
              "Countries: the catalogue is empty"},
        Fault{"missing fact", [](json& d) { Second(d).erase("Capital"); },
              "entry 2 (ID 2, \"Monaco\"): Capital: missing"},
        Fault{"empty fact", [](json& d) { Second(d)["Area"] = ""; },
              "entry 2 (ID 2, \"Monaco\"): Area: must not be empty"},
        Fault{"number as text", [](json& d) { Second(d)["Population"] = 1234; },
              "entry 2 (ID 2, \"Monaco\"): Population: expected a string"},
        Fault{"gap in IDs", [](json& d) { Second(d)["ID"] = 3; },
              "entry 2 (ID 3, \"Monaco\"): ID: IDs must run from 1 without gaps"},
        Fault{"same name twice", [](json& d) { Second(d)["CountryName"] = "Indonesia"; },
              "entry 2 (ID 2, \"Indonesia\"): CountryName: another entry has this name"},
        Fault{"bad colour", [](json& d) { Second(d)["Flag"]["Layers"][1]["Color"] = "white"; },
              "entry 2 (ID 2, \"Monaco\"): Flag.Layers[1].Color: expected a colour"},
        Fault{"layer ids out of order", [](json& d) { Second(d)["Flag"]["Layers"][1]["Id"] = 3; },
              "entry 2 (ID 2, \"Monaco\"): Flag.Layers[1].Id: layer ids must run 1, 2, "
              "... in paint order"},
        Fault{"layer without elements",
              [](json& d) { Second(d)["Flag"]["Layers"][0]["Elements"] = json::array(); },
              "entry 2 (ID 2, \"Monaco\"): Flag.Layers[0].Elements: must list at least "
              "one element id"},
        Fault{"paint names no layer", [](json& d) { Second(d)["Flag"]["Paint"][3]["Layer"] = 5; },
              "entry 2 (ID 2, \"Monaco\"): Flag.Paint[3].Layer: names no layer of this flag"},
        Fault{"layer never painted", [](json& d) { Second(d)["Flag"]["Paint"].erase(0); },
              "entry 2 (ID 2, \"Monaco\"): Flag.Paint: every layer must be painted"},
        Fault{"paint step draws another layer's element",
              [](json& d) { Second(d)["Flag"]["Paint"][0]["Elements"] = {"L2-0"}; },
              "entry 2 (ID 2, \"Monaco\"): Flag.Paint[0].Elements: L2-0 is not an element of layer "
              "1"},
        Fault{"layer colour not in palette", [](json& d) { Second(d)["Palette"].erase(0); },
              "entry 2 (ID 2, \"Monaco\"): Palette: lacks the colour #f31830 of layer 1"},
        Fault{"not an object", [](json& d) { Second(d) = 42; },
              "entry 2: expected an object (found 42)"}),
    CaseName);

TEST(CatalogueLoader, SyntaxErrorsAndMissingFilesAreReportedAndLogged) {
    EXPECT_THAT(ParseCatalogue("{\"Countries\": [", "fixture.json").error,
                HasSubstr("fixture.json: not valid JSON at byte"));
    // A number beyond any double is the parser's range error, reported like a syntax error
    // (it used to escape as an exception; found by fuzzing).
    EXPECT_THAT(ParseCatalogue("{\"Countries\": [1e400]}", "fixture.json").error,
                HasSubstr("fixture.json: not usable JSON"));
    EXPECT_THAT(ParseMapShapes("{\"Format\": 1e400}", "map.json").error,
                HasSubstr("map.json: not usable JSON"));

    // Nesting past the limit of outside JSON is refused before anything copies it.
    EXPECT_THAT(ParseCatalogue(
                    "{\"Countries\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                    "fixture.json")
                    .error,
                HasSubstr("fixture.json: not usable JSON (nested deeper than 64 levels)"));

    engine::LogCapture log;
    CatalogueResult result = LoadCatalogue("/nonexistent/catalogue.json");
    EXPECT_EQ(result.error, "/nonexistent/catalogue.json: cannot be read");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/catalogue.json"));
}

// A FIFO in place of an asset used to hang the boot; a device, to read without end.
TEST(CatalogueLoader, AnAssetThatIsNoFileFailsAtOnce) {
    const std::string fifo = ::testing::TempDir() + "vexil-map.json";
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_THAT(LoadMapShapes(fifo).error, HasSubstr("is not a regular file"));
    EXPECT_THAT(LoadCatalogue("/dev/zero").error, HasSubstr("is not a regular file"));
    std::remove(fifo.c_str());
}

// A map of two square countries, the second with one extra part, at two levels of detail.
json Square(int x) {
    return {{"Points", {x, 0, x + 10, 0, x + 10, 10, x, 10}},
            {"Rings", {4}},
            {"Triangles", {0, 1, 2, 0, 2, 3}}};
}

json TwoSquares() {
    json part = Square(100);
    part["Name"] = "Islands";
    part["Anchor"] = {105, 5};
    part["Bounds"] = {100, 0, 110, 10};
    return {{"Format", 1},
            {"UnitsPerDegree", 100},
            {"Bounds", {0, 0, 110, 10}},
            {"Lods", {{{"Tolerance", 2}, {"MinArea", 0}}, {{"Tolerance", 30}, {"MinArea", 900}}}},
            {"ColliderLod", 1},
            {"MultiPartCountry", 2},
            {"Countries",
             {{{"ID", 1},
               {"Name", "Left"},
               {"Anchor", {5, 5}},
               {"Bounds", {0, 0, 10, 10}},
               {"Lods", {Square(0), Square(0)}}},
              {{"ID", 2},
               {"Name", "Right"},
               {"Anchor", {25, 5}},
               {"Bounds", {20, 0, 30, 10}},
               {"Lods", {Square(20), Square(20)}},
               {"Parts", {part}}}}},
            {"Background", {{{"Name", "Sea island"}, {"Lods", {Square(50), Square(50)}}}}}};
}

TEST(MapLoader, ReadsShapesLevelsAndParts) {
    MapShapesResult result = ParseMapShapes(TwoSquares().dump(), "map.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const MapShapes& map = result.map;
    ASSERT_EQ(map.countries.size(), 2u);
    const MapCountry& right = *map.FindByName("Right");
    EXPECT_EQ(right.lods[0].points[1].x, 30);
    EXPECT_EQ(right.lods[0].triangles.size(), 6u);
    ASSERT_EQ(right.parts.size(), 1u);
    EXPECT_EQ(right.parts[0].name, "Islands");
    EXPECT_EQ(&map.Collider(right), &right.lods[1]);
    EXPECT_EQ(map.background[0].name, "Sea island");

    // Finest level until a pixel spans the coarse level's tolerance.
    EXPECT_EQ(map.LodFor(0.5f), 0);
    EXPECT_EQ(map.LodFor(29.f), 0);
    EXPECT_EQ(map.LodFor(30.f), 1);
}

class MapFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(MapFaults, NameTheFileTheEntryAndTheField) {
    MapShapesResult result = ParseMapShapes(Broken(TwoSquares(), GetParam()), "map.json");
    EXPECT_THAT(result.error, HasSubstr(std::string("map.json: ") + GetParam().message));
}

json& Right(json& d) {
    return d["Countries"][1];
}

INSTANTIATE_TEST_SUITE_P(
    Loader, MapFaults,
    ::testing::Values(
        Fault{"triangle index out of range",
              [](json& d) { Right(d)["Lods"][0]["Triangles"][5] = 4; },
              "country 2 (\"Right\"): Lods[0].Triangles: index beyond the points"},
        Fault{"ring sizes wrong", [](json& d) { Right(d)["Lods"][1]["Rings"] = {3}; },
              "country 2 (\"Right\"): Lods[1].Rings: ring sizes must add up to the points"},
        Fault{"odd coordinate count", [](json& d) { Right(d)["Lods"][0]["Points"].erase(7); },
              "country 2 (\"Right\"): Lods[0].Points: expected x, y pairs"},
        Fault{"level missing", [](json& d) { Right(d)["Lods"].erase(1); },
              "country 2 (\"Right\"): Lods: expected 2 levels of detail"},
        Fault{"same name twice", [](json& d) { Right(d)["Name"] = "Left"; },
              "country 2 (\"Left\"): Name: another country has this name"},
        Fault{"collider level missing", [](json& d) { d["ColliderLod"] = 2; },
              "ColliderLod: names no level of detail"},
        Fault{"multi-part country without parts", [](json& d) { d["MultiPartCountry"] = 1; },
              "MultiPartCountry: names no country with extra parts"},
        Fault{"broken part", [](json& d) { Right(d)["Parts"][0].erase("Anchor"); },
              "country 2 (\"Right\"): Parts[0].Anchor: missing"},
        Fault{"broken background",
              [](json& d) {
                  d["Background"][0]["Lods"][0]["Triangles"] = {0, 1};
              },
              "background 1 (\"Sea island\"): Lods[0].Triangles: expected index triples"}),
    CaseName);

}  // namespace
}  // namespace game
