#include <gtest/gtest.h>

#include "engine/render/Svg.h"
#include "game/painting/FlagPictures.h"

namespace game {
namespace {

// A red field, a blue top-right quarter (layer 2) and a green decoration square at the bottom
// left, rasterised at its own size.
TEST(FlagPicturesTest, StepsAreCroppedToWhatTheyDrawAndOutlinedWhereRegionsMeet) {
    const auto document = engine::SvgDocument::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
             <rect id="L1-0" width="40" height="20" fill="#ff0000"/>
             <rect id="L2-0" x="20" width="20" height="10" fill="#0000ff"/>
             <rect id="D0" y="10" width="10" height="10" fill="#00ff00"/></svg>)");
    ASSERT_TRUE(document);
    FlagRecord flag;
    flag.layers = {{1, engine::Color::red, {"L1-0"}}, {2, engine::Color::blue, {"L2-0"}}};
    flag.paint = {{1, {"L1-0"}}, {2, {"L2-0"}}, {0, {"D0"}}};
    const FlagPictures pictures = RasteriseFlag(*document, flag, 40, 20);

    const struct {
        int layer;
        engine::Rect area;  // y-up
        int width, height;
        engine::Rgba8 pixel;  // a layer is white to be tinted; decoration keeps its colour
    } expected[] = {
        {1, {0, 0, 1, 1}, 40, 20, {255, 255, 255, 255}},
        {2, {0.5f, 0.5f, 0.5f, 0.5f}, 20, 10, {255, 255, 255, 255}},
        {0, {0, 0, 0.25f, 0.5f}, 10, 10, {0, 255, 0, 255}},
    };
    ASSERT_EQ(pictures.steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const StepPicture& step = pictures.steps[i];
        EXPECT_EQ(step.layer, expected[i].layer);
        EXPECT_EQ(step.area, expected[i].area);
        EXPECT_EQ(step.image.width, expected[i].width);
        EXPECT_EQ(step.image.height, expected[i].height);
        EXPECT_EQ(step.image.At(step.image.width / 2, step.image.height / 2), expected[i].pixel);
    }

    const auto lined = [&](int x, int row) { return pictures.outline.At(x, row).a == 255; };
    EXPECT_TRUE(lined(0, 5));     // the flag's edge
    EXPECT_TRUE(lined(20, 5));    // between the field and the blue quarter
    EXPECT_TRUE(lined(5, 10));    // around the decoration
    EXPECT_FALSE(lined(30, 15));  // inside the field
    EXPECT_FALSE(lined(30, 5));   // inside the quarter
}

}  // namespace
}  // namespace game
