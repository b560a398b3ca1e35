#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "support/Headless.h"

namespace engine::testing {
namespace {

using GraphicsTest = HeadlessTest;

TEST_F(GraphicsTest, CoordinatesStartAtTheBottomLeft) {
    graphics().FillRect(Rect{0, 0, 10, 5}, Color{1, 0, 0, 1});
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(2, 7), kBlack);
    EXPECT_EQ(At(12, 2), kBlack);
    // Image rows run from the top, so the rectangle is at the bottom of the read-back.
    const Image frame = renderer->ReadPixels();
    EXPECT_EQ(frame.At(2, kHeight - 1), kRed);
    EXPECT_EQ(frame.At(2, 0), kBlack);
}

// Where the four quarters of a picture land for each way of giving the corners.
TEST_F(GraphicsTest, QuadCornersPlaceOrientAndMirrorTheTexture) {
    const TexturePtr texture = Corners(kRed, kGreen, kBlue, kWhite);
    using Quad = std::array<Vector2, 4>;  // bottom-left, top-left, top-right, bottom-right
    const struct {
        const char* name;
        Quad corners;
        Rgba8 bottomLeft, topLeft, topRight, bottomRight;  // of the 20x20 square at (10,10)
    } cases[] = {
        {"upright", {{{10, 10}, {10, 30}, {30, 30}, {30, 10}}}, kBlue, kRed, kGreen, kWhite},
        {"mirrored in x", {{{30, 10}, {30, 30}, {10, 30}, {10, 10}}}, kWhite, kGreen, kRed, kBlue},
        {"upside down", {{{10, 30}, {10, 10}, {30, 10}, {30, 30}}}, kRed, kBlue, kWhite, kGreen},
        {"turned a quarter left",
         {{{30, 10}, {10, 10}, {10, 30}, {30, 30}}},
         kRed,
         kGreen,
         kWhite,
         kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        graphics().Clear(Color{0, 0, 0, 1});
        graphics().DrawTexture(*texture, Rect{0, 0, 1, 1}, c.corners, Color{1, 1, 1, 1});
        EXPECT_EQ(At(14, 14), c.bottomLeft);
        EXPECT_EQ(At(14, 26), c.topLeft);
        EXPECT_EQ(At(26, 26), c.topRight);
        EXPECT_EQ(At(26, 14), c.bottomRight);
        EXPECT_EQ(At(8, 8), kBlack);
        EXPECT_EQ(At(32, 32), kBlack);
    }
}

TEST_F(GraphicsTest, UvRectPicksPartOfTheTextureYUp) {
    const TexturePtr texture = Corners(kRed, kGreen, kBlue, kWhite);
    graphics().DrawTexture(*texture, Rect{0.5f, 0, 0.5f, 0.5f},
                           std::array<Vector2, 4>{{{0, 0}, {0, 8}, {8, 8}, {8, 0}}},
                           Color{1, 1, 1, 1});
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(At(6, 6), kWhite);
}

TEST_F(GraphicsTest, TintMultipliesColourAndAlpha) {
    graphics().DrawTexture(*Flat(kWhite), Rect{0, 0, 20, 20}, Color{1, 0.5f, 0, 0.5f});
    const Rgba8 p = At(10, 10);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.g, 64, 1);
    EXPECT_EQ(p.b, 0);
}

// A copy scaled up and reaching past the screen shows each of its source pixels where it would
// land drawn whole (SDL alone would stretch the whole source aside first, and lose the part of
// that stretch beyond the source's own size).
TEST_F(GraphicsTest, AScaledCopyPastTheTargetLandsWhereItWouldDrawnWhole) {
    constexpr int kCells = 8, kScale = 5;
    Image image(kCells, kCells);
    const auto colourOf = [](int column, int row) {
        return Rgba8{static_cast<std::uint8_t>(column * 30), static_cast<std::uint8_t>(row * 30),
                     static_cast<std::uint8_t>(200 - column * 10), 255};
    };
    for (int row = 0; row < kCells; ++row)
        for (int x = 0; x < kCells; ++x) image.Set(x, row, colourOf(x, row));
    const TexturePtr texture = renderer->CreateTexture(image, {.filter = TextureFilter::Nearest});
    const struct {
        const char* name;
        Vector2 at;  // bottom-left corner of the copy, y-up
        bool clipped;
    } cases[] = {{"past the bottom-left corner", {-13, -7}, false},
                 {"past the top-right corner", {41, 27}, false},
                 {"past a clip inside the screen", {-3, 5}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        graphics().Clear(Color{0, 0, 0, 1});
        if (c.clipped)
            graphics().PushClipRect(Rect{4, 9, 30, 25});
        graphics().DrawTexture(*texture, Rect{c.at.x, c.at.y, kCells * kScale, kCells * kScale},
                               Color::white);
        if (c.clipped)
            graphics().PopClipRect();
        const Rect drawn = c.clipped ? Rect{4, 9, 30, 25} : Rect{0, 0, kWidth, kHeight};
        int checked = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float cx = x + 0.5f - c.at.x, cy = y + 0.5f - c.at.y;
                const int column = static_cast<int>(std::floor(cx / kScale));
                const int rowUp = static_cast<int>(std::floor(cy / kScale));
                const bool inside = column >= 0 && column < kCells && rowUp >= 0 &&
                                    rowUp < kCells && drawn.Contains({x + 0.5f, y + 0.5f});
                // A cut copy starts on a whole source pixel, as SDL's own clipping does: it
                // may land up to half a source pixel off, so a neighbouring cell may show.
                const bool edge = column <= 0 || column >= kCells - 1 || rowUp <= 0 ||
                                  rowUp >= kCells - 1 || x < drawn.xMin() + kScale ||
                                  x > drawn.xMax() - kScale || y < drawn.yMin() + kScale ||
                                  y > drawn.yMax() - kScale;
                const Rgba8 got = At(x, y);
                if (!inside) {
                    if (!edge) {
                        ASSERT_EQ(got, kBlack) << "at " << x << "," << y;
                    }
                    continue;
                }
                if (edge && got == kBlack)
                    continue;
                const int gotColumn = got.r / 30, gotRow = kCells - 1 - got.g / 30;
                ASSERT_LE(std::abs(gotColumn - column), 1) << "at " << x << "," << y;
                ASSERT_LE(std::abs(gotRow - rowUp), 1) << "at " << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 100);
    }
}

// A large blended, tinted copy that is scaled goes through a kept stretch picture first: it must
// land where a small one would and blend each cell's colour, tint and alpha over what is there.
TEST(LargeScaledCopy, BlendsEveryCellWhereItLands) {
    constexpr int kSize = 256, kCells = 4, kScale = 45;
    const std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(kSize, kSize);
    ASSERT_NE(renderer, nullptr);
    const auto cellColour = [](int column, int rowUp) {
        return Rgba8{static_cast<std::uint8_t>(40 + column * 60),
                     static_cast<std::uint8_t>(40 + rowUp * 60), 120,
                     static_cast<std::uint8_t>(rowUp == 3 ? 255 : 60 + column * 50)};
    };
    Image image(kCells, kCells);
    for (int row = 0; row < kCells; ++row)
        for (int x = 0; x < kCells; ++x) image.Set(x, row, cellColour(x, kCells - 1 - row));
    const Color background{0.2f, 0.4f, 0.8f, 1}, tint{1, 0.75f, 0.5f, 0.8f};
    renderer->BeginFrame(background);
    const struct {
        const char* name;
        TextureFilter filter;
        Vector2 at;  // bottom-left corner, y-up; one past the edges is cut on whole cells
    } cases[] = {{"nearest, inside", TextureFilter::Nearest, {20.5f, 30}},
                 {"smoothed, inside", TextureFilter::Linear, {20.5f, 30}},
                 {"nearest, past the right and top edges", TextureFilter::Nearest, {121, 121}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TexturePtr texture = renderer->CreateTexture(image, {.filter = c.filter});
        // More than once, so that a tint baked after a few draws is what is checked too.
        for (int i = 0; i < 12; ++i) {
            renderer->graphics().Clear(background);
            renderer->graphics().DrawTexture(
                *texture, Rect{c.at.x, c.at.y, kCells * kScale, kCells * kScale}, tint);
        }
        const auto channel = [](float under, std::uint8_t over, float tinted, float alpha) {
            return under * (1 - alpha) + over / 255.0f * tinted * alpha;
        };
        // Smoothing rounds a faint cell's colour a few steps further off.
        const int tolerance = c.filter == TextureFilter::Linear ? 8 : 4;
        int checked = 0;
        for (int y = 0; y < kSize; y += 3) {
            for (int x = 0; x < kSize; x += 3) {
                const float cx = x + 0.5f - c.at.x, cy = y + 0.5f - c.at.y;
                const int column = static_cast<int>(std::floor(cx / kScale));
                const int rowUp = static_cast<int>(std::floor(cy / kScale));
                const float fx = cx - column * kScale, fy = cy - rowUp * kScale;
                const bool edge = fx < 3 || fx > kScale - 3 || fy < 3 || fy > kScale - 3;
                const bool inside = column >= 0 && column < kCells && rowUp >= 0 && rowUp < kCells;
                const Rgba8 got = renderer->ReadPixel(x, y);
                Rgba8 want{static_cast<std::uint8_t>(std::lround(background.r * 255)),
                           static_cast<std::uint8_t>(std::lround(background.g * 255)),
                           static_cast<std::uint8_t>(std::lround(background.b * 255)), 255};
                if (inside) {
                    // A smoothed copy blends between cells' centres: only those are pure.
                    if (c.filter == TextureFilter::Linear &&
                        (std::abs(fx - kScale / 2.0f) > 2 || std::abs(fy - kScale / 2.0f) > 2))
                        continue;
                    if (edge && (column == 0 || rowUp == 0))
                        continue;  // the copy's own edge may fall a pixel either way
                    const Rgba8 cell = cellColour(column, rowUp);
                    const float alpha = cell.a / 255.0f * tint.a;
                    want =
                        Rgba8{static_cast<std::uint8_t>(
                                  std::lround(255 * channel(background.r, cell.r, tint.r, alpha))),
                              static_cast<std::uint8_t>(
                                  std::lround(255 * channel(background.g, cell.g, tint.g, alpha))),
                              static_cast<std::uint8_t>(
                                  std::lround(255 * channel(background.b, cell.b, tint.b, alpha))),
                              255};
                } else if (cx > -2 && cy > -2 && cx < kCells * kScale + 2 &&
                           cy < kCells * kScale + 2) {
                    continue;
                }
                ASSERT_LE(std::abs(got.r - want.r), tolerance) << "at " << x << "," << y;
                ASSERT_LE(std::abs(got.g - want.g), tolerance) << "at " << x << "," << y;
                ASSERT_LE(std::abs(got.b - want.b), tolerance) << "at " << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 2000);
    }
}

// A tint that holds is baked into a copy of the texture after a few draws: the picture stays
// the same, and a new tint shows at once.
TEST_F(GraphicsTest, AHeldTintDrawsTheSameOnceBakedAndANewTintShowsAtOnce) {
    const TexturePtr texture = Corners(Rgba8{255, 0, 0, 200}, Rgba8{0, 255, 0, 255},
                                       Rgba8{40, 80, 160, 120}, Rgba8{255, 255, 255, 0});
    const auto frame = [&](Color tint) {
        graphics().Clear(Color{0.5f, 0.5f, 0.5f, 1});
        graphics().DrawTexture(*texture, Rect{4, 4, 4, 4}, tint);  // unscaled
        graphics().DrawTexture(*texture, Rect{10, 4, 20, 20}, tint);
        return renderer->ReadPixels();
    };
    const auto near = [](const Image& a, const Image& b) {
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            // The copy's own blender rounds a little otherwise than the tinting one.
            if (std::abs(a.pixels[i] - b.pixels[i]) > 3)
                return false;
        return true;
    };
    const Color held{1, 0.5f, 0.25f, 0.6f};
    const Image first = frame(held);
    Image last;
    for (int i = 0; i < 20; ++i) last = frame(held);
    EXPECT_TRUE(near(first, last));
    const Color other{0.2f, 1, 1, 0.9f};
    const Image changed = frame(other);
    for (int i = 0; i < 20; ++i) frame(held);  // baked for `held` again
    EXPECT_TRUE(near(changed, frame(other)));
    EXPECT_FALSE(near(changed, first));

    // A palette: one picture in many colours every frame, and one whose tint animates among
    // them; each colour keeps its copy and draws as it did at first.
    const auto palette = [&](int frameIndex) {
        graphics().Clear(Color{0.5f, 0.5f, 0.5f, 1});
        for (int i = 0; i < 10; ++i) {
            const float f = static_cast<float>(i) / 10;
            graphics().DrawTexture(*texture, Rect{4.0f + 5 * i, 30, 4, 4},
                                   Color{f, 1 - f, 0.5f, 1});
        }
        const float pulse = static_cast<float>(frameIndex % 50) / 50;
        graphics().DrawTexture(*texture, Rect{4, 40, 4, 4}, Color{1, pulse, pulse, 1});
        return renderer->ReadPixels();
    };
    const Image before = palette(0);
    Image after;
    for (int i = 0; i < 30; ++i) after = palette(50 * i);
    EXPECT_TRUE(near(before, after));
}

TEST_F(GraphicsTest, BlendModes) {
    const struct {
        BlendMode mode;
        Color paint;
        Rgba8 expected;  // painted over opaque red
    } cases[] = {
        {BlendMode::Alpha, Color{0, 1, 0, 1}, kGreen},
        {BlendMode::Additive, Color{0, 1, 0, 1}, Rgba8{255, 255, 0, 255}},
        {BlendMode::Multiply, Color{0, 1, 0, 1}, kBlack},
        {BlendMode::None, Color{0, 0, 1, 1}, kBlue},
    };
    for (const auto& c : cases) {
        graphics().Clear(Color{1, 0, 0, 1});
        graphics().FillRect(Rect{0, 0, 10, 10}, c.paint, c.mode);
        EXPECT_EQ(At(5, 5), c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(GraphicsTest, ClipRectsNestByIntersection) {
    graphics().PushClipRect(Rect{0, 0, 40, 40});
    graphics().PushClipRect(Rect{20, 20, 40, 40});
    graphics().FillRect(Rect{0, 0, kWidth, kHeight}, Color{1, 0, 0, 1});
    EXPECT_EQ(At(25, 25), kRed);
    EXPECT_EQ(At(45, 25), kBlack);  // outside the outer clip
    EXPECT_EQ(At(10, 10), kBlack);  // outside the inner clip
    graphics().PopClipRect();
    graphics().FillRect(Rect{0, 0, kWidth, kHeight}, Color{0, 1, 0, 1});
    EXPECT_EQ(At(10, 10), kGreen);
    EXPECT_EQ(At(45, 25), kBlack);
    graphics().PopClipRect();

    graphics().Clear(Color{0, 0, 0, 1});
    graphics().PushClipRect(Rect{0, 0, 10, 10});
    graphics().PushClipRect(Rect{30, 30, 10, 10});  // disjoint: nothing may be drawn
    graphics().FillRect(Rect{0, 0, kWidth, kHeight}, Color{0, 0, 1, 1});
    graphics().PopClipRect();
    graphics().PopClipRect();
    EXPECT_EQ(At(35, 35), kBlack);
    EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(GraphicsTest, LinesCoverTheirWidthAndNoMore) {
    graphics().DrawLine({10, 5}, {50, 5}, 4, Color{1, 0, 0, 1});
    graphics().DrawLine({10, 10}, {40, 40}, 4, Color{0, 1, 0, 1});
    EXPECT_EQ(At(30, 5), kRed);
    EXPECT_EQ(At(30, 3), kRed);
    EXPECT_EQ(At(30, 9), kBlack);
    EXPECT_EQ(At(25, 25), kGreen);
    EXPECT_EQ(At(20, 30), kBlack);
    EXPECT_EQ(At(45, 45), kBlack);  // past the end
}

TEST_F(GraphicsTest, GeometryDrawsIndexedTriangles) {
    const Color red{1, 0, 0, 1};
    const Vertex square[4] = {{{10, 10}, red, {0, 0}},
                              {{10, 30}, red, {0, 1}},
                              {{30, 30}, red, {1, 1}},
                              {{30, 10}, red, {1, 0}}};
    const int lowerTriangle[3] = {0, 2, 3};
    graphics().DrawGeometry(nullptr, square, lowerTriangle);
    EXPECT_EQ(At(25, 15), kRed);
    EXPECT_EQ(At(15, 25), kBlack);

    // Textured: vertex colours tint the texture; uv is y-up like everything else.
    const TexturePtr texture = Corners(kWhite, kWhite, kGreen, kGreen);
    const int both[6] = {0, 1, 2, 0, 2, 3};
    graphics().DrawGeometry(texture.get(), square, both);
    EXPECT_EQ(At(20, 26), kRed);    // white top half, tinted red
    EXPECT_EQ(At(20, 14), kBlack);  // green bottom half, tinted red
}

TEST_F(GraphicsTest, RenderTargetsCollectDrawsForLater) {
    const TexturePtr target = renderer->CreateRenderTarget(16, 16);
    ASSERT_NE(target, nullptr);
    graphics().PushTarget(*target);
    EXPECT_EQ(graphics().width(), 16);
    graphics().FillRect(Rect{0, 0, 16, 8}, Color{0, 0, 1, 1});  // bottom half of the target
    graphics().PopTarget();
    EXPECT_EQ(At(4, 4), kBlack);  // nothing went to the screen

    graphics().DrawTexture(*target, Rect{0, 0, 32, 32}, Color{1, 1, 1, 1});
    EXPECT_EQ(At(8, 8), kBlue);
    EXPECT_EQ(At(8, 24), kBlack);  // the transparent top half shows the screen
}

TEST_F(GraphicsTest, DrawingIntoATextureThatIsNoTargetGoesNowhere) {
    LogCapture log;
    const TexturePtr plain = Flat(kWhite);
    graphics().PushTarget(*plain);
    graphics().FillRect(Rect{0, 0, 10, 10}, Color{1, 0, 0, 1});
    graphics().PopTarget();
    graphics().PopTarget();  // unbalanced: logged and ignored
    graphics().FillRect(Rect{0, 0, 4, 4}, Color{0, 1, 0, 1});
    EXPECT_EQ(At(2, 2), kGreen);
    EXPECT_EQ(At(6, 6), kBlack);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a live render target"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PopTarget without"));
}

TEST_F(GraphicsTest, ScreenshotIsAPngOfTheFrame) {
    graphics().FillRect(Rect{0, 0, 8, 8}, Color{0, 1, 0, 1});
    renderer->EndFrame();
    const std::string path = ::testing::TempDir() + "vexil_render_screenshot.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    std::optional<Image> png = Image::LoadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, kWidth);
    EXPECT_EQ(png->height, kHeight);
    EXPECT_EQ(png->At(4, kHeight - 4), kGreen);
    EXPECT_EQ(png->At(4, 4), kBlack);
    LogCapture log;
    EXPECT_FALSE(renderer->Screenshot("/nonexistent/dir/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/dir/shot.png"));
}

// The counters of a frame, as the render-statistics overlay shows them: each copy, fill and
// geometry batch is a draw call; a rectangle counts four corners and two triangles; what is
// culled counts nothing. They are the last presented frame's and start again with the next.
TEST_F(GraphicsTest, AFrameCountsItsDrawCallsVerticesAndTriangles) {
    const TexturePtr texture = Corners(kRed, kGreen, kBlue, kWhite);
    graphics().DrawTexture(*texture, Rect{0, 0, 10, 10}, Color::white);
    graphics().FillRect(Rect{0, 0, 5, 5}, Color{1, 0, 0, 1});
    const Vertex fan[5] = {{{20, 20}, Color::white, {}},
                           {{30, 20}, Color::white, {}},
                           {{30, 30}, Color::white, {}},
                           {{20, 30}, Color::white, {}},
                           {{25, 35}, Color::white, {}}};
    const int triangles[9] = {0, 1, 2, 0, 2, 3, 3, 2, 4};
    graphics().DrawGeometry(nullptr, fan, triangles);
    graphics().PushClipRect(Rect{0, 0, 0, 0});
    graphics().FillRect(Rect{0, 0, 5, 5}, Color{1, 0, 0, 1});  // culled
    graphics().PopClipRect();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0) << "no frame presented yet";

    renderer->EndFrame();
    const RenderStats& drawn = renderer->lastFrameStats();
    EXPECT_EQ(drawn.drawCalls, 3);
    EXPECT_EQ(drawn.vertices, 4 + 4 + 5);
    EXPECT_EQ(drawn.triangles, 2 + 2 + 3);

    renderer->BeginFrame(Color{0, 0, 0, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0);
}

}  // namespace
}  // namespace engine::testing
