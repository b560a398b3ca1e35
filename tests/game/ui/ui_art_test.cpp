// The stretchable pictures' index, assets/ui/ui.json: an entry of the wrong shape is named in an
// error line and draws unsliced, and the scene is built all the same.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/scenes/Layout.h"
#include "tests/engine/platform/support/TempFolder.h"

namespace game::test {
namespace {

TEST(UiArtTest, EntriesOfTheWrongTypeAreNamedAndDrawUnsliced) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "ui");
    std::ofstream(assets / "ui/ui.json") << R"({
        "good": {"Width": 100, "Height": 50, "Slice": [10, 0, 10, 0]},
        "wide": {"Width": "100", "Height": 50, "Slice": [10, 0, 10, 0]},
        "short": {"Width": 100, "Height": 50, "Slice": [10, 0, 10]},
        "worded": {"Width": 100, "Height": 50, "Slice": [10, "0", 10, 0]},
        "plain": {"Width": 100, "Height": 50},
        "odd": 7
    })";
    engine::LogCapture log;
    const UiArt art(assets.path());
    for (const char* bad : {"wide", "short", "worded"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fmt::format("entry \"{}\" needs", bad)))
            << bad;
        art.Sliced(bad);
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\" has no slice border", bad))) << bad;
    }
    for (const char* fine : {"good", "plain", "odd"}) {
        EXPECT_FALSE(log.Contains(fmt::format("entry \"{}\"", fine))) << fine;
    }
    art.Sliced("good");
    EXPECT_FALSE(log.Contains("\"good\" has no slice border"));
}

}  // namespace
}  // namespace game::test
