#include <gtest/gtest.h>

#include <filesystem>

#include "support/PaintingWorld.h"

namespace game::test {
namespace {

using ScreenshotTest = PaintingWorld;

// Kept as an artefact of the test run: a flag with one layer painted, one splash half-way and
// the palette below, to look at.
TEST_F(ScreenshotTest, AFlagMidPaint) {
    constexpr int kTurkey = 162;
    const CountryRecord* country = ShippedCatalogue().Find(kTurkey);
    ASSERT_NE(country, nullptr);
    Flag& flag = *Play(kTurkey);
    Tap(*Button(flag, "E30A17"));
    TapAt(FlagPoint(flag, {0.1f, 0.9f}));  // the red field
    RunSeconds(0.6f);
    Tap(*Button(flag, "FFFFFF"));
    TapAt(FlagPoint(flag, {0.29f, 0.5f}));  // the crescent
    RunSeconds(0.05f);

    const std::string path = (std::filesystem::current_path() / "painting_mid_paint.png").string();
    ASSERT_TRUE(renderer->Screenshot(path));
    Step();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
}  // namespace game::test
