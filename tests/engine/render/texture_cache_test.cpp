#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Svg.h"
#include "support/Headless.h"

namespace engine::testing {
namespace {

// Left half opaque blue, right half nothing; the element "mark" is the blue half.
constexpr const char* kHalf = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
  <rect id="mark" width="10" height="10" fill="#0000ff"/>
</svg>)svg";

class TextureCacheTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // One file per test: ctest runs the tests side by side.
        svgPath = ::testing::TempDir() + "vexil_cache_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".svg";
        std::ofstream(svgPath) << kHalf;
    }
    void TearDown() override { std::remove(svgPath.c_str()); }

    TextureCache& cache() { return renderer->textures(); }
    std::string svgPath;
};

TEST_F(TextureCacheTest, OneTexturePerSourceAndPixelSize) {
    const TexturePtr a = cache().LoadSvg(svgPath, 40, 20);
    ASSERT_EQ(a->width(), 40);
    ASSERT_EQ(a->height(), 20);
    EXPECT_EQ(cache().LoadSvg(svgPath, 40, 20), a);
    EXPECT_NE(cache().LoadSvg(svgPath, 80, 40), a);
    const TexturePtr mark = cache().LoadSvgElement(svgPath, "#mark", 40, 20);
    EXPECT_NE(mark, a);
    EXPECT_EQ(cache().LoadSvgElement(svgPath, "mark", 40, 20), mark);  // same ids, other spelling
    EXPECT_EQ(cache().size(), 3u);

    Image pixels(2, 2);
    const TexturePtr made = cache().FromPixels("swatch", pixels);
    EXPECT_EQ(cache().FromPixels("swatch", Image(8, 8)), made);
}

// Pixels a worker rasterised (and put in the renderer's order) become the texture LoadSvg then
// finds, with the options asked for, in its own colours; a texture made before is kept.
TEST_F(TextureCacheTest, AnSvgRasterisedAheadIsWhatLoadSvgFinds) {
    const auto document = SvgDocument::FromFile(svgPath);
    ASSERT_TRUE(document);
    EXPECT_FALSE(cache().HasSvg(svgPath, 40, 20));
    const TexturePtr adopted = cache().AdoptSvg(
        svgPath, 40, 20, TexturePixels(*document->Render(40, 20), true), {.keepAlphaMask = true});
    EXPECT_TRUE(cache().HasSvg(svgPath, 40, 20, {.keepAlphaMask = true}));
    EXPECT_FALSE(cache().HasSvg(svgPath, 20, 10));
    EXPECT_EQ(cache().LoadSvg(svgPath, 40, 20), adopted);
    EXPECT_TRUE(adopted->hasAlphaMask());
    EXPECT_FLOAT_EQ(adopted->AlphaAt(0.9f, 0.5f), 0.0f);

    EXPECT_EQ(cache().AdoptSvg(svgPath, 40, 20, TexturePixels(Image(40, 20), false)), adopted);
    graphics().DrawTexture(*cache().LoadSvg(svgPath, 40, 20), Rect{0, 0, 40, 20}, Color::white);
    EXPECT_EQ(At(5, 5), kBlue);

    // Without its mask, a texture asked for with one would be rasterised again to get it.
    cache().LoadSvg(svgPath, 20, 10);
    EXPECT_TRUE(cache().HasSvg(svgPath, 20, 10));
    EXPECT_FALSE(cache().HasSvg(svgPath, 20, 10, {.keepAlphaMask = true}));
}

TEST_F(TextureCacheTest, TexturesDrawWhatWasRasterised) {
    graphics().DrawTexture(*cache().LoadSvg(svgPath, 40, 20), Rect{0, 0, 40, 20}, Color::white);
    EXPECT_EQ(At(5, 5), kBlue);
    EXPECT_EQ(At(35, 5), kBlack);  // transparent half
}

TEST_F(TextureCacheTest, AlphaMaskIsKeptOnRequestAndReadYUp) {
    const TexturePtr plain = cache().LoadSvg(svgPath, 40, 20);
    EXPECT_FALSE(plain->hasAlphaMask());
    EXPECT_FLOAT_EQ(plain->AlphaAt(0.9f, 0.5f), 1.0f);  // no mask: opaque

    // Asking again with a mask gives the same texture, now with its mask.
    const TexturePtr masked = cache().LoadSvg(svgPath, 40, 20, {.keepAlphaMask = true});
    EXPECT_EQ(masked, plain);
    ASSERT_TRUE(masked->hasAlphaMask());
    EXPECT_FLOAT_EQ(masked->AlphaAt(0.1f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(masked->AlphaAt(0.9f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(masked->AlphaAt(-3.0f, 7.0f), 1.0f);  // clamped to the top-left texel

    // Rows: a picture opaque only in its bottom row reads opaque at v = 0.
    Image bottom(1, 4);
    bottom.Set(0, 3, kWhite);
    const TexturePtr strip = cache().FromPixels("bottom row", bottom, {.keepAlphaMask = true});
    EXPECT_FLOAT_EQ(strip->AlphaAt(0.5f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(strip->AlphaAt(0.5f, 0.9f), 0.0f);
}

TEST_F(TextureCacheTest, PngRoundTrip) {
    Image image(3, 2);
    image.Set(0, 0, kRed);
    image.Set(2, 1, Rgba8{0, 255, 0, 128});
    const std::string path = ::testing::TempDir() + "vexil_cache_test.png";
    ASSERT_TRUE(image.SavePng(path));
    const TexturePtr texture = cache().LoadPng(path, {.keepAlphaMask = true});
    std::optional<Image> back = Image::LoadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_NEAR(texture->AlphaAt(0.9f, 0.1f), 128 / 255.0f, 1e-6);
}

TEST_F(TextureCacheTest, AnUnreadableSourceGivesOneTransparentStandIn) {
    LogCapture log;
    const TexturePtr missing = cache().LoadPng("/nonexistent/picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->width(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/picture.png"));
    log.Clear();
    EXPECT_EQ(cache().LoadPng("/nonexistent/picture.png", {.keepAlphaMask = true}), missing);
    EXPECT_FALSE(log.Contains("/nonexistent/picture.png"));  // reported once

    EXPECT_EQ(cache().LoadSvg(svgPath, 0, 0)->width(), 1);
    EXPECT_EQ(cache().LoadSvgElement("/nonexistent/flag.svg", "#a", 8, 8)->width(), 1);
    graphics().DrawTexture(*missing, Rect{0, 0, 10, 10}, Color::white);
    EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(TextureCacheTest, TexturesOutlivingTheirRendererAreHarmless) {
    const TexturePtr kept = cache().LoadSvg(svgPath, 8, 4);
    renderer.reset();
    EXPECT_EQ(kept->handle(), nullptr);
    EXPECT_EQ(kept->width(), 8);
}

}  // namespace
}  // namespace engine::testing
