#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Letterbox.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "support/Headless.h"

namespace engine::testing {
namespace {

// The first window on a screen: as large as its free area allows in the game's shape, with room
// for a title bar, centred in that area (below a panel, when there is one).
TEST(FitWindow, TakesTheLargestPortraitSizeThatFitsTheUsableArea) {
    struct Case {
        CanvasArea usable;
        CanvasArea expected;
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, {485, 32, 396, 704}},      // a small laptop: all of it visible
        {{0, 0, 3840, 2160}, {1361, 86, 1118, 1988}},  // 4K: not a stamp in the middle
        {{0, 27, 1920, 1053}, {687, 69, 545, 969}},    // below a top panel
        {{0, 0, 0, 0}, {0, 0, 540, 960}},              // no display to ask
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindow(c.usable, 540, 960), c.expected)
            << c.usable.width << "x" << c.usable.height;
    }
}

TEST(FitCanvas, KeepsAPortraitColumnInWideWindowsAndUsesTallOnesWhole) {
    struct Case {
        int width, height;
        CanvasArea expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the reference shape
        {1080, 2340, {0, 0, 1080, 2340}},  // a taller phone
        {1280, 720, {437, 0, 405, 720}},   // landscape
        {800, 800, {175, 0, 450, 800}},    // square
        {0, 0, {0, 0, 0, 0}},              // a window being made
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitCanvas(c.width, c.height, 9.0f / 16.0f), c.expected)
            << c.width << "x" << c.height;
    }
    EXPECT_EQ(FitCanvas(1280, 720, 0), (CanvasArea{0, 0, 1280, 720}));
}

// Drawing lands in the canvas, read-backs are canvas-relative, and a screenshot shows the bars.
TEST(Letterbox, DrawsTheCanvasBetweenBars) {
    auto renderer = Renderer::CreateHeadless(300, 200);
    ASSERT_NE(renderer, nullptr);
    renderer->SetCanvasAspect(0.5f, Color::blue);
    EXPECT_EQ(renderer->width(), 100);
    EXPECT_EQ(renderer->height(), 200);
    EXPECT_EQ(renderer->canvasArea(), (CanvasArea{100, 0, 100, 200}));

    renderer->BeginFrame(Color::red);
    renderer->graphics().FillRect(Rect{0, 0, 10, 10}, Color::green);
    renderer->graphics().PushClipRect(Rect{90, 190, 50, 50});
    renderer->graphics().FillRect(Rect{0, 0, 300, 200}, Color::white);  // clipped to the corner
    renderer->graphics().PopClipRect();
    EXPECT_EQ(renderer->ReadPixel(5, 5), kGreen);
    EXPECT_EQ(renderer->ReadPixel(50, 100), kRed);
    EXPECT_EQ(renderer->ReadPixel(95, 195), kWhite);
    EXPECT_EQ(renderer->ReadPixels().width, 100);

    const std::string path = ::testing::TempDir() + "vexil_letterbox.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    std::optional<Image> shot = Image::LoadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 300);
    EXPECT_EQ(shot->At(20, 100), kBlue);
    EXPECT_EQ(shot->At(250, 100), kBlue);
    EXPECT_EQ(shot->At(150, 100), kRed);
    EXPECT_EQ(shot->At(105, 195), kGreen);  // the canvas's bottom-left, in y-down pixels
    EXPECT_EQ(shot->At(195, 5), kWhite);
    // Nothing of the canvas spills onto the bars.
    EXPECT_EQ(shot->At(205, 5), kBlue);
}

}  // namespace
}  // namespace engine::testing
