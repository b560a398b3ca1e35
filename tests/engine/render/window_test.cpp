#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "support/Headless.h"

namespace engine::testing {
namespace {

bool Exists(const std::string& path) {
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return true;
    }
    return false;
}

// The tests run with SDL's dummy video driver: a window, but no accelerated renderer.
TEST(RendererWindow, FallsBackToTheSoftwareRenderer) {
    LogCapture log;
    auto renderer = Renderer::CreateWindow("Vexil test", 120, 200);
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->headless());
    EXPECT_TRUE(renderer->software());
    EXPECT_EQ(renderer->width(), 120);
    EXPECT_EQ(renderer->height(), 200);
    EXPECT_FLOAT_EQ(renderer->pixelScale(), 1);

    renderer->BeginFrame(Color::red);
    renderer->graphics().FillRect(Rect{0, 0, 10, 10}, Color::green);
    EXPECT_EQ(renderer->ReadPixel(5, 5), kGreen);
    EXPECT_EQ(renderer->ReadPixel(50, 50), kRed);

    // The back buffer is gone after present, so the picture is taken as the frame ends.
    const std::string path = ::testing::TempDir() + "vexil_window_shot.png";
    std::remove(path.c_str());
    ASSERT_TRUE(renderer->Screenshot(path));
    EXPECT_FALSE(Exists(path));
    renderer->EndFrame();
    std::optional<Image> png = Image::LoadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 120);
    EXPECT_EQ(png->At(50, 50), kRed);
}

TEST(RendererWindow, NoVideoGivesNoRendererAndSaysWhy) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_EQ(Renderer::CreateWindow("Vexil test", 120, 200), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "render: no video"));
    if (driver) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    // Headless needs no video at all.
    EXPECT_NE(Renderer::CreateHeadless(16, 16), nullptr);
}

}  // namespace
}  // namespace engine::testing
