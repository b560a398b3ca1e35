// The boot's check of the shipped assets: the real ones pass, every country of them; a broken
// catalogue entry, flag or map, or a country without its words in some language, is named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/core/Catalogue.h"
#include "game/scenes/AssetCheck.h"
#include "tests/engine/platform/support/TempFolder.h"

namespace game::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(VEXIL_SOURCE_DIR) / "assets";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// callers have to notice that themselves.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Changes the first match only. If `from` is gone from the asset, the test fails here; otherwise a
// case would go on with an unbroken text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(AssetCheck, TheShippedAssetsPass) {
    EXPECT_EQ(CheckShippedAssets(kAssets), "");
}

TEST(AssetCheck, ABrokenEntryFlagOrMapIsNamed) {
    // A one-country game: Indonesia, its flag and the real map.
    const std::string catalogue = Read(kAssets / "catalogue.json");
    const size_t second = catalogue.find("{\"ID\":2,");
    ASSERT_NE(second, std::string::npos);
    const std::string indonesia = catalogue.substr(0, catalogue.rfind(',', second)) + "]}";
    const std::string flag = Read(kAssets / "flags/id.svg");
    const std::string names = Read(kAssets / "names.json");
    struct Case {
        const char* what;
        std::string catalogue, flag;
        bool map;
        const char* error;
        std::string names;
    };
    const Case cases[] = {
        {"sound", indonesia, flag, true, "", names},
        {"a bad colour", Replaced(indonesia, "\"#e70011\"", "\"#e7001z\""), flag, true,
         "catalogue.json", names},
        {"a broken flag", indonesia, flag.substr(0, flag.size() / 2), true, "id.svg", names},
        {"a flag without its layer", indonesia, Replaced(flag, "L1-0", "L9-9"), true,
         "no element 'L1-0'", names},
        {"no map", indonesia, flag, false, "map.json", names},
        {"no capital in Russian", indonesia, flag, true, "Indonesia has no words in ru",
         Replaced(names, "\"Capital\":\"Джакарта\",\"Currency\":\"индонез",
                  "\"Capital\":\"\",\"Currency\":\"индонез")},
        {"no Vietnamese", indonesia, flag, true, "vi", Replaced(names, "\"vi\": {", "\"xx\": {")},
        {"no names", indonesia, flag, true, "names.json", ""},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::TempFolder folder;
        std::filesystem::create_directories(folder / "flags");
        std::ofstream(folder / "catalogue.json") << c.catalogue;
        std::ofstream(folder / "flags/id.svg") << c.flag;
        if (c.map)
            std::filesystem::create_symlink(kAssets / "map.json", folder / "map.json");
        if (!c.names.empty())
            std::ofstream(folder / "names.json") << c.names;
        const std::string error = CheckShippedAssets(folder.path());
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// At boot the catalogue, the names and the map are parsed once and handed on; the map is read
// and the flags are checked on workers, which name a broken one as the check of everything does.
TEST(AssetCheck, TheDataIsReadOnceAndTheFlagsAndTheMapAreCheckedOnWorkers) {
    const ShippedData& shipped = LoadShippedData(kAssets);
    EXPECT_EQ(shipped.error, "");
    ASSERT_NE(shipped.Map(), nullptr);
    ASSERT_NE(shipped.names, nullptr);
    EXPECT_EQ(shipped.catalogue->countries.size(), 231u);
    EXPECT_EQ(LoadShippedData(kAssets).catalogue, shipped.catalogue);
    EXPECT_EQ(LoadShippedData(kAssets).Map(), shipped.Map());
    EXPECT_EQ(ShippedCheck(kAssets, shipped).Wait(), "");

    const std::string catalogue = Read(kAssets / "catalogue.json");
    const size_t second = catalogue.find("{\"ID\":2,");
    ASSERT_NE(second, std::string::npos);
    engine::test::TempFolder folder;
    std::filesystem::create_directories(folder / "flags");
    std::ofstream(folder / "catalogue.json")
        << catalogue.substr(0, catalogue.rfind(',', second)) << "]}";
    const std::string flag = Read(kAssets / "flags/id.svg");
    std::ofstream(folder / "flags/id.svg") << flag.substr(0, flag.size() / 2);
    std::filesystem::create_symlink(kAssets / "map.json", folder / "map.json");
    std::filesystem::create_symlink(kAssets / "names.json", folder / "names.json");
    engine::LogCapture quiet;
    const ShippedData& broken = LoadShippedData(folder.path());
    EXPECT_EQ(broken.error, "");  // the catalogue and the names are sound
    ShippedCheck check(folder.path(), broken);
    const std::string error = check.Wait();
    EXPECT_NE(error.find("id.svg"), std::string::npos) << error;
    EXPECT_EQ(check.Poll(), error);
    EXPECT_NE(broken.Map(), nullptr);

    // A map that does not load: the game starts without it, and the check names it as soon as
    // its worker has read it, whatever the flags' check is doing.
    engine::test::TempFolder mapless;
    std::filesystem::create_directories(mapless / "flags");
    std::filesystem::copy_file(folder / "catalogue.json", mapless / "catalogue.json");
    std::ofstream(mapless / "flags/id.svg") << flag;
    std::ofstream(mapless / "map.json") << R"({"Format": 1, "UnitsPerDegree": "many"})";
    std::filesystem::create_symlink(kAssets / "names.json", mapless / "names.json");
    const ShippedData& noMap = LoadShippedData(mapless.path());
    EXPECT_EQ(noMap.error, "");
    ShippedCheck mapCheck(mapless.path(), noMap);
    EXPECT_EQ(mapCheck.Poll(), std::nullopt) << "nothing is checked before the start";
    mapCheck.Start();
    noMap.ReadMap();  // waits for the map's worker
    const std::optional<std::string> answer = mapCheck.Poll();
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(answer->find("map.json"), std::string::npos) << *answer;
    EXPECT_NE(answer->find("UnitsPerDegree"), std::string::npos) << *answer;
    EXPECT_EQ(noMap.Map(), nullptr);
    EXPECT_EQ(mapCheck.Wait(), *answer);
}

}  // namespace
}  // namespace game::test
