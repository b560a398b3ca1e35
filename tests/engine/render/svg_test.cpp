#include "engine/render/Svg.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// 40x20 user units: a blue left half, a half-transparent red right half, and a small green
// square whose position comes from its parent group's transform.
constexpr const char* kTwoHalves =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect id="left" x="0" y="0" width="20" height="20" fill="#0000ff"/>
  <rect id="right" x="20" y="0" width="20" height="20" fill="#ff0000" fill-opacity="0.5"/>
  <g transform="translate(10 5)"><rect id="dot" width="4" height="4" fill="#00ff00"/></g>
</svg>)svg";

constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kNothing{0, 0, 0, 0};

std::unique_ptr<SvgDocument> TwoHalves() {
    auto document = SvgDocument::FromText(kTwoHalves, "two halves");
    EXPECT_NE(document, nullptr);
    return document;
}

TEST(SvgDocument, WholeDocumentScaledToThePixelSize) {
    auto document = TwoHalves();
    EXPECT_FLOAT_EQ(document->width(), 40);
    EXPECT_FLOAT_EQ(document->height(), 20);

    std::optional<Image> image = document->Render(80, 40);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 80);
    ASSERT_EQ(image->height, 40);
    EXPECT_EQ(image->At(2, 2), kBlue);
    EXPECT_EQ(image->At(24, 14), kGreen);  // the dot at (10,5)-(14,9) doubled
    EXPECT_EQ(image->At(30, 30), kBlue);
}

TEST(SvgDocument, PremultipliedPixelsComeOutStraight) {
    std::optional<Image> image = TwoHalves()->Render(80, 40);
    ASSERT_TRUE(image);
    const Rgba8 halfRed = image->At(60, 20);
    EXPECT_EQ(halfRed.r, 255);
    EXPECT_EQ(halfRed.g, 0);
    EXPECT_EQ(halfRed.b, 0);
    EXPECT_NEAR(halfRed.a, 128, 1);
}

TEST(SvgDocument, OneElementIsDrawnInPlaceAndNothingElse) {
    std::optional<Image> image = TwoHalves()->RenderElements(SplitElementIds("#dot"), 80, 40);
    ASSERT_TRUE(image);
    for (int row = 0; row < image->height; ++row) {
        for (int x = 0; x < image->width; ++x) {
            const bool inDot = x >= 20 && x < 28 && row >= 10 && row < 18;
            ASSERT_EQ(image->At(x, row), inDot ? kGreen : kNothing) << "at " << x << "," << row;
        }
    }
}

TEST(SvgDocument, SeveralElementsShareOneImageInTheGivenOrder) {
    std::optional<Image> image = TwoHalves()->RenderElements(SplitElementIds("left, dot"), 80, 40);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(2, 2), kBlue);
    EXPECT_EQ(image->At(24, 14), kGreen);  // drawn after the left half, so on top of it
    EXPECT_EQ(image->At(60, 20), kNothing);
}

TEST(SvgDocument, BadInputIsRefusedWithoutAnImage) {
    LogCapture log;
    EXPECT_EQ(SvgDocument::FromText("<svg", "broken"), nullptr);
    EXPECT_EQ(SvgDocument::FromFile("/nonexistent/flag.svg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/flag.svg"));
    // A FIFO in place of a flag used to hang the boot.
    const std::string fifo = ::testing::TempDir() + "vexil-flag.svg";
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(SvgDocument::FromFile(fifo), nullptr);
    EXPECT_FALSE(Image::LoadPng(fifo).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a regular file"));
    std::remove(fifo.c_str());

    auto document = TwoHalves();
    EXPECT_FALSE(document->Render(0, 10));
    EXPECT_FALSE(document->RenderElements({}, 10, 10));
    EXPECT_TRUE(document->HasElement("#dot"));
    EXPECT_FALSE(document->HasElement("nope"));
    // An unknown id is skipped; the known ones are still drawn.
    std::optional<Image> image = document->RenderElements(SplitElementIds("nope #dot"), 80, 40);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(24, 14), kGreen);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "#nope"));
}

TEST(SplitElementIds, AcceptsTheListFormsOfTheFlagData) {
    const struct {
        const char* text;
        std::vector<std::string> ids;
    } cases[] = {
        {"#a", {"#a"}}, {"a", {"#a"}}, {"#a,#b", {"#a", "#b"}}, {" a ,  b\tc ", {"#a", "#b", "#c"}},
        {"", {}},       {" , ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitElementIds(c.text), c.ids) << c.text;
}

}  // namespace
}  // namespace engine
